/*
 * Tests the workbook writer by unzipping the written .xlsx and searching its XML parts, then the
 * export command. The command writes a new workbook to the temporary folder and hands its path to
 * a DocumentOpener. When the opener returns false or throws, the host is asked whether to save
 * elsewhere, and a file dialog picks the copy's target. ScriptedHost plays back prepared answers
 * and file choices and records the messages, questions and message boxes that the checks read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "archive/draw_list.h"
#include "base/error.h"
#include "base/files.h"
#include "core/archive/archive_support.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "support/zip_members.h"
#include "util/spreadsheet_export.h"

using namespace tombaro;
using test::numberedArchive;
using test::ScriptedHost;
using test::TempDir;
using test::unzip;

namespace {

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The temporary workbook a "not opened" question names (its second line).
std::filesystem::path spreadsheetFile(const std::string& question) {
  // The lines of a question are separated by '\r', so the path is the text between the first and
  // second '\r'; for "a:\r/tmp/b.xlsx\rc" it gives /tmp/b.xlsx.
  const std::size_t from = question.find('\r') + 1;
  return question.substr(from, question.find('\r', from) - from);
}

}  // namespace

TEST(SpreadsheetExport, WritesTitlesAndRowsWithIntegersAsNumbers) {
  TempDir dir;
  const auto file = dir / "draws.xlsx";
  SpreadsheetTable table = drawListTable(numberedArchive(3621, 3622), true);
  // An extra cell with a leading zero must go to the shared strings rather than become the number
  // 7.
  table.rows[0].push_back("007");
  writeSpreadsheet(table, file);

  const auto parts = unzip(*readFileBytes(file));
  ASSERT_TRUE(parts.count("xl/workbook.xml"));
  EXPECT_TRUE(contains(parts.at("xl/workbook.xml"), "name=\"Архив тиражей\""));
  const std::string& strings = parts.at("xl/sharedStrings.xml");
  EXPECT_TRUE(contains(strings, "<t>Тираж</t>"));
  EXPECT_TRUE(contains(strings, "<t>Дата тиража</t>"));
  EXPECT_TRUE(contains(strings, "<t>01/01/2000</t>"));
  EXPECT_TRUE(contains(strings, "<t>007</t>"));  // a leading zero keeps the text
  const std::string& sheet = parts.at("xl/worksheets/sheet1.xml");
  EXPECT_TRUE(contains(sheet, "<c r=\"A2\"><v>3622</v></c>"));  // the newest draw first, as a number
  EXPECT_TRUE(contains(sheet, "<c r=\"A3\"><v>3621</v></c>"));
  // A ySplit of 1 freezes the title row.
  EXPECT_TRUE(contains(sheet, "<pane ySplit=\"1\""));
  EXPECT_TRUE(contains(parts.at("docProps/core.xml"), "<dc:title>Архив тиражей</dc:title>"));
}

TEST(SpreadsheetExport, CaptionsThatAreNoSheetNamesAndFailures) {
  TempDir dir;
  SpreadsheetTable table{"Карта [1/2]: 'очень длинное название списка'", {"A"}, {{"1"}}};
  writeSpreadsheet(table, dir / "card.xlsx");
  const auto parts = unzip(*readFileBytes(dir / "card.xlsx"));
  // The caption's [, /, ] and : become underscores, and the name is cut to 31 characters; the
  // apostrophes stay.
  EXPECT_TRUE(contains(parts.at("xl/workbook.xml"), "name=\"Карта _1_2__ 'очень длинное наз\""))
      << parts.at("xl/workbook.xml");

  EXPECT_THROW(writeSpreadsheet(table, dir / "no-such-folder" / "x.xlsx"), Error);
  // A failed write throws and does not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

TEST(SpreadsheetExport, TheCommandWritesANewWorkbookAndOpensIt) {
  ScriptedHost host;
  const SpreadsheetTable table = drawListTable(numberedArchive(1, 3), false);
  std::filesystem::path opened;
  const auto file = exportToSpreadsheet(host, table, [&](const std::filesystem::path& f) {
    opened = f;
    return true;
  });
  ASSERT_TRUE(file);
  EXPECT_EQ(opened, *file);
  EXPECT_EQ(file->extension(), ".xlsx");
  EXPECT_TRUE(file->filename().string().starts_with("Архив тиражей "));
  EXPECT_TRUE(std::filesystem::exists(*file));
  const auto second = spreadsheetExportPath(table.caption);
  // Each call gives a fresh path for the same caption, so a later export does not overwrite the
  // first one.
  EXPECT_NE(second, *file);
  std::filesystem::remove(*file);
  // The status message is shown while exporting and then cleared with an empty one.
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Экспорт в Microsoft Excel...", ""}));
  EXPECT_TRUE(host.questions.empty());
  EXPECT_TRUE(host.boxes.empty());
}

// Without a spreadsheet program (or without the opener itself) the user learns where the workbook
// is and may keep a copy elsewhere; nothing fails silently.
TEST(SpreadsheetExport, AWorkbookNothingOpensIsOfferedForSavingElsewhere) {
  TempDir dir;
  const SpreadsheetTable table = drawListTable(numberedArchive(1, 3), false);
  const DocumentOpener noProgram = [](const std::filesystem::path&) { return false; };
  const DocumentOpener noOpener = [](const std::filesystem::path&) -> bool {
    throw Error("xdg-open: No such file or directory");
  };

  struct Case {
    const char* name;
    DocumentOpener opener;
    bool saveElsewhere;
    std::optional<std::string> target;  // the file dialog's answer
    bool copied;
  };
  const Case cases[] = {
      {"saved elsewhere", noProgram, true, (dir / "архив.xlsx").string(), true},
      {"no opener at all", noOpener, true, (dir / "second.xlsx").string(), true},
      {"left where it is", noProgram, false, std::nullopt, false},
      {"file dialog cancelled", noProgram, true, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost host;
    host.answers = {c.saveElsewhere};
    // answers feed the yes/no question and files feed the file dialog, where nullopt is the dialog
    // being cancelled.
    if (c.saveElsewhere) host.files = {c.target};
    const auto result = exportToSpreadsheet(host, table, c.opener);
    ASSERT_TRUE(result);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].title, "Экспорт в Microsoft Excel");
    const std::string& text = host.questions[0].text;
    EXPECT_TRUE(text.starts_with("Таблица сохранена в файл:\r" + std::filesystem::temp_directory_path().string()))
        << text;
    EXPECT_TRUE(text.ends_with("Сохранить файл в другую папку?")) << text;
    EXPECT_TRUE(host.boxes.empty());
    if (c.copied) {
      EXPECT_EQ(*result, std::filesystem::path(*c.target));
      EXPECT_EQ(readFileBytes(*c.target), readFileBytes(spreadsheetFile(text)));
    } else {
      // Without a copy, the result is the workbook left in the temporary folder; that file exists
      // in every case and is removed here by hand.
      EXPECT_EQ(result->parent_path(), std::filesystem::temp_directory_path());
    }
    EXPECT_TRUE(std::filesystem::exists(spreadsheetFile(text)));
    std::filesystem::remove(spreadsheetFile(text));
  }

  // A copy that cannot be written is an error, and so is the export.
  ScriptedHost host;
  host.answers = {true};
  host.files = {(dir / "no-such-folder" / "x.xlsx").string()};
  // The temporary workbook is written, but copying into a missing folder fails: the result is
  // nullopt, one error box is shown, and the busy count is back to zero.
  EXPECT_EQ(exportToSpreadsheet(host, table, noProgram), std::nullopt);
  ASSERT_EQ(host.texts(BoxKind::Error).size(), 1u);
  EXPECT_TRUE(host.texts(BoxKind::Error)[0].starts_with("Ошибка экспорта в Microsoft Excel!\r\r"));
  EXPECT_EQ(host.busyCount(), 0);
  std::filesystem::remove(spreadsheetFile(host.questions[0].text));
}
