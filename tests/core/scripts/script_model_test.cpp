// Script lines as text: the options text in its three forms, the fields of a line, composing a
// line, and the line dialog's values.

#include <gtest/gtest.h>

#include "scripts/script_form.h"
#include "scripts/script_line.h"
#include "scripts/script_options.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::StatsFixture;

namespace {
const std::string kEmptyLine = "FULL:0#RAND| | | | | | | |";
}

TEST(ScriptOptions, ReadThenWrittenShortAndDisplayed) {
  struct Case {
    const char* text;
    const char* written;
    const char* shortText;
    const char* display;
  };
  const Case cases[] = {
      {"FULL:0#RAND", "FULL:0#RAND", "FULL#RAND", "Исходный список; Случайно; Все создаваемые ставки"},
      {"excl:5#first#nex", "EXCL:5#FIRST#NEX", "EXCL:5#FIRST#NEX", "Исключить 5 тиражей; Первая; Только новые ставки"},
      // N is read for every start kind, shown only for kind 1.
      {"CURR:7#ALL", "CURR:7#ALL", "CURR#ALL", "Текущий список; Все; Все создаваемые ставки"},
      {"EXCL:10#FIRST#CLR#NEX", "EXCL:10#FIRST#CLR#NEX", "EXCL:10#FIRST#NEX",
       "Исключить 10 тиражей; Первая; Удалить ставки; Только новые ставки"},
      // N missing, not a number, negative (kept as read).
      {"EXCL#LAST", "EXCL:0#LAST", "EXCL:0#LAST", "Исключить 0 тиражей; Последняя; Все создаваемые ставки"},
      {"Excl:abc#sysa", "EXCL:0#SYSA", "EXCL:0#SYSA", "Исключить 0 тиражей; Система [все]; Все создаваемые ставки"},
      {"EXCL:-3#SYSC", "EXCL:-3#SYSC", "EXCL:-3#SYSC", "Исключить -3 тиражей; Система [комб]; Все создаваемые ставки"},
      // An unknown start word is the full list, its N still read; a word that begins with a token counts.
      {"XYZ:4#STOP", "FULL:4#STOP", "FULL#STOP", "Исходный список; Остановить; Все создаваемые ставки"},
      {"FULLER:2#SKIP", "FULL:2#SKIP", "FULL#SKIP", "Исходный список; Пропустить; Все создаваемые ставки"},
      // Flags in any order and case; unknown words ignored; an unknown result token is random.
      {"CURR:1#NONE#nex#clr", "CURR:1#NONE#CLR#NEX", "CURR#NONE#NEX",
       "Текущий список; Не делать ставок; Удалить ставки; Только новые ставки"},
      {"FULL:0#BOGUS#XX#CLR", "FULL:0#RAND#CLR", "FULL#RAND", "Исходный список; Случайно; Удалить ставки; Все создаваемые ставки"},
      // The second word is always the result word: a flag there sets nothing.
      {"FULL:0#CLR", "FULL:0#RAND", "FULL#RAND", "Исходный список; Случайно; Все создаваемые ставки"},
      // Runs of "#" are one separator; words are trimmed.
      {"##EXCL: 2 ###all ##NEX#", "EXCL:2#ALL#NEX", "EXCL:2#ALL#NEX", "Исключить 2 тиражей; Все; Только новые ставки"},
      {"", "FULL:0#RAND", "FULL#RAND", "Исходный список; Случайно; Все создаваемые ставки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ScriptLineOptions o = parseScriptOptions(c.text);
    EXPECT_EQ(writeScriptOptions(o), c.written);
    EXPECT_EQ(shortScriptOptions(o), c.shortText);
    EXPECT_EQ(displayScriptOptions(o), c.display);
    EXPECT_EQ(parseScriptOptions(writeScriptOptions(o)), o);
  }
}

TEST(ScriptOptions, EveryResultTokenAndValuesOutsideTheTables) {
  const char* tokens[kResultModes] = {"RAND", "FIRST", "LAST", "ALL", "SYSA", "SYSC", "STOP", "SKIP", "NONE"};
  const char* shorts[kResultModes] = {"Случайно",       "Первая",     "Последняя",  "Все",             "Система [все]",
                                      "Система [комб]", "Остановить", "Пропустить", "Не делать ставок"};
  for (int m = 0; m < kResultModes; ++m) {
    const ScriptLineOptions o = parseScriptOptions(std::string("curr:3#") + tokens[m]);
    EXPECT_EQ(o.resultMode, m);
    EXPECT_EQ(resultModeToken(m), tokens[m]);
    EXPECT_EQ(resultModeShort(m), shorts[m]);
  }
  EXPECT_EQ(resultModeItem(8), "Не делать ставок (для последовательного выполнения)");
  EXPECT_EQ(startKindItem(1), "Удалить N последних тиражей (для прогнозов)");

  ScriptLineOptions odd;
  odd.startKind = 3;
  odd.resultMode = 9;
  EXPECT_EQ(displayScriptOptions(odd), "# ERROR #; # ERROR #; Все создаваемые ставки");
  EXPECT_EQ(startKindItem(-1), "# ERROR #");
}

TEST(ScriptLine, FieldsAreFoundLikeWords) {
  StatsFixture f;
  // No filters and no comment.
  const ScriptLineView empty = viewScriptLine(kEmptyLine, f.registry);
  EXPECT_FALSE(empty.separator);
  const auto cells = scriptRowCells(empty);
  EXPECT_EQ(cells[0], "");
  EXPECT_EQ(cells[1], "Исходный список; Случайно; Все создаваемые ставки");
  for (int i = 2; i < kScriptColumns; ++i) EXPECT_EQ(cells[i], "");

  // Filters are shown in their canonical text, the comment trimmed.
  const ScriptLineView v =
      viewScriptLine("excl:5#first| tsd1#nums:10#cmv:5#sf:1 | |TSD#XYZ:10#CMV:5#SF:1| | | | |  Мой комментарий  ", f.registry);
  EXPECT_EQ(v.filters[0], "TSD1#NUMS:10#CMV:5#SF:1");
  EXPECT_EQ(v.filters[1], "");
  EXPECT_EQ(v.filters[2], "TSD1#XYZ:10#CMV:5#SF:1");
  EXPECT_EQ(v.comment, "Мой комментарий");
  EXPECT_EQ(scriptRowCells(v)[1], "Исключить 5 тиражей; Первая; Все создаваемые ставки");

  // An empty field written as nothing shifts the following filters to the left: "A" becomes the
  // first filter and the comment the seventh.
  const ScriptLineFields shifted = readScriptLine("FULL:0#RAND||A| | | | | |c");
  EXPECT_EQ(shifted.filters[0], "A");
  EXPECT_EQ(shifted.filters[6], "c");
  EXPECT_EQ(shifted.comment, "");

  // Fields after the ninth are ignored and dropped when the line is composed again.
  const ScriptLineFields long_ = readScriptLine("FULL:0#ALL|a|b|c|d|e|f|g|note|extra|more");
  EXPECT_EQ(long_.comment, "note");
  EXPECT_EQ(composeScriptLine(long_), "FULL:0#ALL|a|b|c|d|e|f|g|note");

  // Separators: empty or blank lines, shown as empty cells.
  for (const char* line : {"", "   ", "\t "}) {
    EXPECT_TRUE(isSeparatorLine(line));
    const ScriptLineView s = viewScriptLine(line, f.registry);
    EXPECT_TRUE(s.separator);
    for (const auto& cell : scriptRowCells(s)) EXPECT_EQ(cell, "");
  }
  EXPECT_EQ(scriptColumnCaption(0), "Комментарии");
  EXPECT_EQ(scriptColumnCaption(1), "Опции");
  EXPECT_EQ(scriptColumnCaption(8), "Фильтр 7");
}

TEST(ScriptLine, ComposedFromTheFields) {
  ScriptLineFields fields;
  fields.options = "FULL:0#RAND";
  EXPECT_EQ(composeScriptLine(fields), kEmptyLine);  // a line without a comment ends with "|"
  fields.filters[1] = "  TSD1#NUMS:10#CMV:5#SF:1 ";
  fields.filters[4] = "   ";
  fields.comment = "  прогноз ";
  const std::string line = composeScriptLine(fields);
  EXPECT_EQ(line, "FULL:0#RAND| |TSD1#NUMS:10#CMV:5#SF:1| | | | | |прогноз");
  const ScriptLineFields back = readScriptLine(line);
  EXPECT_EQ(back.filters[1], "TSD1#NUMS:10#CMV:5#SF:1");
  EXPECT_EQ(back.comment, "прогноз");

  // Blank options are written as a blank too: a line that starts with "|" would read its first
  // filter as the options.
  const ScriptLineFields blank = readScriptLine(" |A| | | | | | |c");
  EXPECT_EQ(blank.options, "");
  EXPECT_EQ(composeScriptLine(blank), " |A| | | | | | |c");
  EXPECT_EQ(readScriptLine(composeScriptLine(blank)).filters[0], "A");
}

TEST(ScriptForm, FilledFromALineAndComposedOnOk) {
  // An empty line: the count from the combination tab, everything else at its first value.
  const ScriptLineForm fresh = scriptLineForm("", 12);
  EXPECT_EQ(fresh.options.drawsExclude, 12);
  EXPECT_EQ(fresh.options.startKind, kStartFull);
  EXPECT_EQ(fresh.options.resultMode, kResultRandom);
  EXPECT_FALSE(fresh.options.clearStakes || fresh.options.newOnly);
  EXPECT_EQ(fresh.comment, "");
  EXPECT_EQ(scriptLineOf(fresh), "FULL:12#RAND| | | | | | | |");

  // A line overwrites the count; filters are kept as written, the options written again.
  const ScriptLineForm line = scriptLineForm("excl:5#first#nex| tsd1#nums:10#cmv:5#sf:1 | | | | | | |заметка|x", 12);
  EXPECT_EQ(line.options.drawsExclude, 5);
  EXPECT_EQ(line.filters[0], "tsd1#nums:10#cmv:5#sf:1");
  EXPECT_EQ(scriptLineOf(line), "EXCL:5#FIRST#NEX|tsd1#nums:10#cmv:5#sf:1| | | | | | |заметка");
  // The count field holds 0 at least.
  EXPECT_EQ(scriptLineForm("EXCL:-4#ALL", 12).options.drawsExclude, 0);
}

TEST(ScriptForm, RefusesTextsALineCannotHold) {
  ScriptLineForm form = scriptLineForm("", 0);
  EXPECT_FALSE(checkScriptLineForm(form));
  form.comment = "цена 5€ — «да»";  // all of it has a Windows-1251 form
  EXPECT_FALSE(checkScriptLineForm(form));

  form.comment = "a|b";
  auto refusal = checkScriptLineForm(form);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->field, 0);
  EXPECT_NE(refusal->message.find("\"Комментарии\""), std::string::npos);

  form.comment = "";
  form.filters[2] = "TSD1#NUMS:10\n#CMV:5";
  refusal = checkScriptLineForm(form);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->field, 3);
  EXPECT_NE(refusal->message.find("\"Фильтр 3\""), std::string::npos);

  form.filters[2] = "";
  form.filters[6] = "TSD1#NUMS:10 中文 中";
  refusal = checkScriptLineForm(form);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->field, 7);
  EXPECT_NE(refusal->message.find("中文\r"), std::string::npos);  // each character named once
}
