// CSV import of draws: whatever the file holds, every draw taken is one that can be, and the draws
// taken, exported and imported again, are the same archive.

#include <bitset>

#include "archive/archive_file.h"
#include "archive/draws_csv.h"
#include "fuzz_check.h"
#include "model/dates.h"
#include "base/error.h"

using namespace tombaro;
using fuzz::check;

namespace {
bool canBe(const TDrawData& d) {
  std::bitset<kHighestNumber + 1> seen;
  for (std::uint8_t v : d.Values) {
    if (v < 1 || v > kHighestNumber || seen[v]) return false;
    seen.set(v);
  }
  if (d.Extra > kHighestNumber || d.Number <= 0) return false;
  try {
    textToDate(d.date());
  } catch (const ConvertError&) {
    return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DrawArchive archive;
  const CsvImportReport report = importDrawsCsv(archive, fuzz::asText(data, size));
  check(report.added == archive.size(), "every draw added is counted");
  check(report.firstRefusedLines.size() <= kReportedRefusedLines, "a few refused lines are named");
  for (const TDrawData& d : archive.draws()) check(canBe(d), "a draw taken can be");

  DrawArchive again;
  importDrawsCsv(again, drawsCsvText(archive.draws()));
  check(encodeDraws(again.draws()) == encodeDraws(archive.draws()), "export and import give the same draws");
  return 0;
}
