/*
 * Tests the CSV form of draws: splitting a line into fields, writing one line per draw, reading a
 * line as a draw or a refusal, bulk import into an archive, file import and export through a
 * ScriptedHost, and the command line over a sample file. A draw line is a number, a quoted date,
 * six numbers and an extra. An eight-field line without the number takes the number passed to
 * csvLineDraw.
 */
#include <gtest/gtest.h>

#include "support/cli_runner.h"

#include <cstdio>
#include <memory>

#include "archive/archive_commands.h"
#include "archive/archive_file.h"
#include "archive/draws_csv.h"
#include "base/files.h"
#include "core/archive/archive_support.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::makeDraw;
using test::numberedArchive;
using test::ScriptedHost;
using test::TempDir;

TEST(DrawsCsv, SplitsFieldsWithQuotesAndBlanks) {
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"1;\"31/01/2019\";7;3", {"1", "31/01/2019", "7", "3"}},
      {"  1 ;  2  ;3  ", {"1", "2", "3"}},
      {"1 2;3", {"1", "2", "3"}},                    // a blank ends a field outside quotes
      {"\"a b\";\"say \"\"hi\"\"\"", {"a b", "say \"hi\""}},
      {"1;;3", {"1", "", "3"}},
      {"1;2;", {"1", "2", ""}},
      {";x", {"", "x"}},
      {"\"open", {"open"}},
      {"", {}},
  };
  // Semicolons and blanks outside quotes end a field, a doubled quote inside quotes gives one
  // quote, an unclosed quote runs to the end of the line, and an empty line gives no fields.
  for (const auto& c : cases) EXPECT_EQ(splitCsvFields(c.line), c.fields) << c.line;
}

TEST(DrawsCsv, LineFormsOfDraws) {
  const TDrawData d = makeDraw(1234, {7, 3, 49, 1, 22, 15}, 5, "31/01/2019");
  EXPECT_EQ(drawCsvLine(d), "1234;\"31/01/2019\";7;3;49;1;22;15;5");
  // drawsCsvText ends every line, the last one too, with CR LF.
  EXPECT_EQ(drawsCsvText({d, d}), "1234;\"31/01/2019\";7;3;49;1;22;15;5\r\n1234;\"31/01/2019\";7;3;49;1;22;15;5\r\n");

  // The nine-field line keeps its own number, 1234; the passed 99 is used only by the eight-field
  // form.
  const CsvLine nine = csvLineDraw("1234;\"31/01/2019\";7;3;49;1;22;15;5", 99);
  ASSERT_EQ(nine.kind, CsvLine::Kind::Draw);
  EXPECT_EQ(drawCsvLine(nine.draw), drawCsvLine(d));
  const CsvLine eight = csvLineDraw("31/01/2019;7;3;49;1;22;15;5", 99);
  ASSERT_EQ(eight.kind, CsvLine::Kind::Draw);
  EXPECT_EQ(drawCsvLine(eight.draw), "99;\"31/01/2019\";7;3;49;1;22;15;5");
  // Seven and ten fields fit neither form.
  EXPECT_EQ(csvLineDraw("1;2;3;4;5;6;7", 1).kind, CsvLine::Kind::OtherFieldCount);
  EXPECT_EQ(csvLineDraw("1;d;1;2;3;4;5;6;7;8", 1).kind, CsvLine::Kind::OtherFieldCount);
  // "31/01/2019 extra text" is two fields more.
  EXPECT_EQ(csvLineDraw("x;31/01/2019 extra text;6;7;3;4;5;6;7", 1).kind, CsvLine::Kind::OtherFieldCount);

  // An unread number field gives 0; the date keeps 10 characters.
  const CsvLine loose = csvLineDraw("x;31/01/2019XYZ;48;2;3;4;5;6;7", 1);
  // The unreadable number "x" does not refuse the line; it becomes number 0.
  ASSERT_EQ(loose.kind, CsvLine::Kind::Draw);
  EXPECT_EQ(loose.draw.Number, 0);
  EXPECT_EQ(loose.draw.date(), "31/01/2019");
  EXPECT_EQ(loose.draw.Values[0], 48);
}

// A line that cannot be a draw is refused, not stored with its numbers cut to a byte.
TEST(DrawsCsv, LinesThatCannotBeDrawsAreRefused) {
  const struct {
    const char* line;
    bool taken;
  } cases[] = {
      {"5;\"01/02/2020\";1;2;3;4;5;49;0", true},    // extra 0 stands for "none"
      {"5;\"01/02/2020\";1;2;3;4;5;49;49", true},
      {"5;\"\";1;2;3;4;5;6;7", true},               // no date at all
      {"5;\"01/02/2020\";256;2;3;4;5;6;7", false},  // would be 0 as a byte
      {"5;\"01/02/2020\";300;2;3;4;5;6;7", false},  // would be 44
      {"5;\"01/02/2020\";-1;2;3;4;5;6;7", false},   // would be 255
      {"5;\"01/02/2020\";0;2;3;4;5;6;7", false},
      {"5;\"01/02/2020\";50;2;3;4;5;6;7", false},
      {"5;\"01/02/2020\";x;2;3;4;5;6;7", false},
      {"5;\"01/02/2020\";1;2;3;4;5;5;7", false},    // two equal numbers
      {"5;\"01/02/2020\";1;2;3;4;5;6;50", false},
      {"5;\"01/02/2020\";1;2;3;4;5;6;-1", false},
      {"5;\"31/02/2020\";1;2;3;4;5;6;7", false},    // no such day
      {"5;\"\xEF\xBB\xBF" "01/02/20\";1;2;3;4;5;6;7", false},
  };
  // A number outside 1..49, a repeat, an extra outside 0..49, an impossible day or stray bytes
  // before the date make the line Refused, while an empty date is taken.
  for (const auto& c : cases)
    EXPECT_EQ(csvLineDraw(c.line, 1).kind, c.taken ? CsvLine::Kind::Draw : CsvLine::Kind::Refused) << c.line;
}

TEST(DrawsCsv, ImportSkipsDuplicatesZeroNumbersAndOtherFieldCounts) {
  DrawArchive a = numberedArchive(1, 1500);
  const std::string text =
      "  \r\n"
      "1500;\"01/02/2020\";1;2;3;4;5;6;7\r\n"  // already present
      "0;\"01/02/2020\";1;2;3;4;5;6;7\r\n"     // number 0
      "abc;\"01/02/2020\";1;2;3;4;5;6;7\r\n"   // no number
      "\"02/02/2020\";1;2;3;4;5;6\r\n"         // 7 fields
      "\"03/02/2020\";8;9;10;11;12;40;13\r\n"  // 8 fields: 1501
      "\t\"04/02/2020\";1;2;3;4;5;6;7  \n"      // 8 fields: 1502 (blanks trimmed, LF ending)
      "1503;\"05/02/2020\";1;2;3;4;5;6;7\r"
      "1503;\"05/02/2020\";9;10;11;12;13;14;9\r\n"  // repeats the number before
      "\"06/02/2020\";1;2;3;4;5;6;7";          // 8 fields, 1504, no line end
  // The blank line, the present 1500, the zero and unread numbers, the seven-field line and the
  // second 1503 are all skipped without counting as refused. The eight-field lines take one more
  // than the newest number, 1501, then 1502, and the last line counts even without a line end.
  const CsvImportReport report = importDrawsCsv(a, text);
  EXPECT_EQ(report.added, 4);
  EXPECT_EQ(report.refused, 0);
  ASSERT_EQ(a.size(), 1504);
  EXPECT_EQ(drawCsvLine(a[1500]), "1501;\"03/02/2020\";8;9;10;11;12;40;13");
  EXPECT_EQ(drawCsvLine(a[1501]), "1502;\"04/02/2020\";1;2;3;4;5;6;7");
  EXPECT_EQ(drawCsvLine(a[1502]), "1503;\"05/02/2020\";1;2;3;4;5;6;7");
  EXPECT_EQ(a[1503].Number, 1504);
}

// A UTF-8 byte-order mark costs nothing; refused lines are counted and the first ones named.
TEST(DrawsCsv, ImportSkipsTheByteOrderMarkAndReportsRefusedLines) {
  DrawArchive a;
  std::string text = "\xEF\xBB\xBF" "1;\"01/02/2020\";1;2;3;4;5;6;7\r\n";
  for (int n = 2; n <= 8; ++n) text += std::to_string(n) + ";\"01/02/2020\";1;2;3;4;5;60;7\r\n";
  text += "9;\"01/02/2020\";1;2;3;4;5;6;7\r\n";
  const CsvImportReport report = importDrawsCsv(a, text);
  EXPECT_EQ(report.added, 2);
  ASSERT_EQ(a.size(), 2);
  EXPECT_EQ(drawCsvLine(a[0]), "1;\"01/02/2020\";1;2;3;4;5;6;7");
  EXPECT_EQ(report.refused, 7);
  // Lines are counted from 1, and only the first five refused line numbers are kept out of the
  // seven lines with 60.
  EXPECT_EQ(report.firstRefusedLines, (std::vector<std::size_t>{2, 3, 4, 5, 6}));
  // The report text gives the total refused and the five kept line numbers followed by "...".
  EXPECT_NE(refusedLinesText(report).find("7 (строки 2, 3, 4, 5, 6, ...)"), std::string::npos);

  // A binary file adds nothing.
  std::string binary;
  // Four thousand bytes of semicolons, line feeds and small byte values.
  for (int i = 0; i < 4000; ++i) binary += static_cast<char>(i % 7 == 0 ? ';' : i % 13 == 0 ? '\n' : i % 3);
  DrawArchive b;
  EXPECT_EQ(importDrawsCsv(b, binary).added, 0);
  EXPECT_EQ(b.size(), 0);
}

TEST(DrawsCsv, SampleArchiveImportsAndExportsByteForByte) {
  TempDir dir;
  const std::string sample = *readFileBytes(TOMBARO_SAMPLE_DRAWS);
  DrawArchive a(dir / "Tombaro_6r49.ldr");
  ScriptedHost host;
  // importDraws also saves, so the file holds 3622 records.
  EXPECT_EQ(importDraws(host, a, TOMBARO_SAMPLE_DRAWS), 3622);
  EXPECT_EQ(host.messages.front(), std::string("Импорт тиражей из файла \"") + TOMBARO_SAMPLE_DRAWS + "\"...");
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(std::filesystem::file_size(a.file()), 3622 * kDrawRecordSize);

  DrawArchive loaded(a.file());
  ASSERT_TRUE(loadArchive(host, loaded));
  // Loading the saved file and writing it as CSV gives back the sample byte for byte.
  EXPECT_EQ(drawsCsvText(loaded.draws()), sample);
  ASSERT_TRUE(exportDraws(host, loaded, dir / "out.csv"));
  EXPECT_EQ(*readFileBytes(dir / "out.csv"), sample);
  // Importing again adds nothing, since every number is already present.
  EXPECT_EQ(importDraws(host, loaded, TOMBARO_SAMPLE_DRAWS), 0);
  EXPECT_EQ(loaded.size(), 3622);
  EXPECT_EQ(host.busyCount(), 0);
}

TEST(DrawsCsv, UnreadableImportAddsNothingAndSavesNothing) {
  TempDir dir;
  DrawArchive a = numberedArchive(1, 3, dir / "Tombaro_6r49.ldr");
  ScriptedHost host;
  // An unreadable file gives no count, leaves the three draws and the unsaved file as they were,
  // and names the file in an error box.
  EXPECT_EQ(importDraws(host, a, dir / "missing.csv"), std::nullopt);
  EXPECT_EQ(a.size(), 3);
  EXPECT_FALSE(std::filesystem::exists(a.file()));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("missing.csv"), std::string::npos);

  // Cancelled file dialogs do nothing; the dialogs filter CSV files.
  host.files = {std::nullopt, std::nullopt};
  // Each cancelled dialog takes one nullopt from host.files.
  EXPECT_EQ(importDrawsCommand(host, a), std::nullopt);
  EXPECT_FALSE(exportDrawsCommand(host, a));
  const FileChoice choice = drawsCsvFileChoice();
  ASSERT_EQ(choice.filters.size(), 1u);
  EXPECT_EQ(choice.filters[0].caption, "Файлы тиражей (*.csv)");
  EXPECT_EQ(choice.filters[0].patterns, "*.csv");
  EXPECT_EQ(choice.defaultExtension, "csv");

  // Exporting into a folder that does not exist fails with a second box.
  host.files = {(dir / "no-such-folder" / "out.csv").string()};
  EXPECT_FALSE(exportDrawsCommand(host, a));
  EXPECT_EQ(host.boxes.size(), 2u);
}

TEST(DrawsCli, ImportExportAndListThroughTheCommandLine) {
  TempDir dir;
  // The data folder name holds a blank, so it is quoted for the shell.
  const std::string data = "--data '" + (dir / "new folder").string() + "'";
  const std::string sample = std::string("'") + TOMBARO_SAMPLE_DRAWS + "'";
  const std::string out = (dir / "export.csv").string();

  // The command prints the number of draws added, which is 0 on the second run.
  EXPECT_EQ(test::runCli(data + " draws import " + sample).out, "3622\n");
  EXPECT_EQ(test::runCli(data + " draws import " + sample).out, "0\n");
  const test::CliResult exported = test::runCli(data + " draws export '" + out + "'");
  EXPECT_EQ(exported.status, 0) << exported.out;
  EXPECT_EQ(*readFileBytes(out), *readFileBytes(TOMBARO_SAMPLE_DRAWS));
  // --last 2 prints the two newest draws, the older first, each ending in a single line feed.
  EXPECT_EQ(test::runCli(data + " draws list --last 2").out,
            "3621;\"15/11/2025\";1;5;8;25;42;47;44\n3622;\"19/11/2025\";14;17;28;31;42;48;5\n");
  // A missing import file ends the command with a nonzero status.
  EXPECT_NE(test::runCli(data + " draws import '" + (dir / "missing.csv").string() + "'").status, 0);
}
