#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <zlib.h>

#include "archive/draw_list.h"
#include "base/error.h"
#include "base/files.h"
#include "core/archive/archive_support.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "util/spreadsheet_export.h"

using namespace tombaro;
using test::numberedArchive;
using test::ScriptedHost;
using test::TempDir;

namespace {

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}

// The members of a zip file (an .xlsx workbook), inflated.
std::map<std::string, std::string> unzip(const std::string& zip) {
  std::map<std::string, std::string> files;
  const std::size_t eocd = zip.rfind(std::string("PK\x05\x06", 4));
  if (eocd == std::string::npos) return files;
  std::size_t entry = le(zip, eocd + 16, 4);
  const std::uint32_t count = le(zip, eocd + 10, 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t method = le(zip, entry + 10, 2), packed = le(zip, entry + 20, 4), size = le(zip, entry + 24, 4);
    const std::uint32_t nameLen = le(zip, entry + 28, 2), extra = le(zip, entry + 30, 2), comment = le(zip, entry + 32, 2);
    const std::uint32_t local = le(zip, entry + 42, 4);
    const std::string name = zip.substr(entry + 46, nameLen);
    const std::size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
    std::string out(size, '\0');
    if (method == 0) {
      out = zip.substr(data, size);
    } else {
      z_stream z{};
      inflateInit2(&z, -MAX_WBITS);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
      z.avail_in = packed;
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = size;
      inflate(&z, Z_FINISH);
      inflateEnd(&z);
    }
    files[name] = out;
    entry += 46 + nameLen + extra + comment;
  }
  return files;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

TEST(SpreadsheetExport, WritesTitlesAndRowsWithIntegersAsNumbers) {
  TempDir dir;
  const auto file = dir / "draws.xlsx";
  SpreadsheetTable table = drawListTable(numberedArchive(3621, 3622), true);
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
  EXPECT_TRUE(contains(sheet, "<pane ySplit=\"1\""));
  EXPECT_TRUE(contains(parts.at("docProps/core.xml"), "<dc:title>Архив тиражей</dc:title>"));
}

TEST(SpreadsheetExport, CaptionsThatAreNoSheetNamesAndFailures) {
  TempDir dir;
  SpreadsheetTable table{"Карта [1/2]: 'очень длинное название списка'", {"A"}, {{"1"}}};
  writeSpreadsheet(table, dir / "card.xlsx");
  const auto parts = unzip(*readFileBytes(dir / "card.xlsx"));
  EXPECT_TRUE(contains(parts.at("xl/workbook.xml"), "name=\"Карта _1_2__ 'очень длинное наз\""))
      << parts.at("xl/workbook.xml");

  EXPECT_THROW(writeSpreadsheet(table, dir / "no-such-folder" / "x.xlsx"), Error);
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

TEST(SpreadsheetExport, TheCommandWritesANewWorkbookAndOpensIt) {
  ScriptedHost host;
  const SpreadsheetTable table = drawListTable(numberedArchive(1, 3), false);
  std::filesystem::path opened;
  const auto file = exportToSpreadsheet(host, table, [&](const std::filesystem::path& f) { opened = f; });
  ASSERT_TRUE(file);
  EXPECT_EQ(opened, *file);
  EXPECT_EQ(file->extension(), ".xlsx");
  EXPECT_TRUE(file->filename().string().starts_with("Архив тиражей "));
  EXPECT_TRUE(std::filesystem::exists(*file));
  const auto second = spreadsheetExportPath(table.caption);
  EXPECT_NE(second, *file);
  std::filesystem::remove(*file);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Экспорт в Microsoft Excel...", ""}));

  const auto failed = exportToSpreadsheet(host, table, [](const std::filesystem::path& f) {
    std::filesystem::remove(f);
    throw Error("xdg-open: No such file or directory");
  });
  EXPECT_EQ(failed, std::nullopt);
  EXPECT_EQ(host.texts(BoxKind::Error),
            (std::vector<std::string>{"Ошибка экспорта в Microsoft Excel!\r\rxdg-open: No such file or directory"}));
  EXPECT_EQ(host.busyCount(), 0);
}
