// The settings file: any text gives settings within their ranges, and the file's text is kept as
// read when written back.

#include "fuzz_check.h"
#include "model/game.h"
#include "base/ini_file.h"
#include "model/settings.h"
#include "base/codec.h"

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The bytes are taken as CP-1251 and converted to UTF-8 before parsing, so any byte sequence
  // reaches the INI reader as text.
  const IniFile ini = IniFile::parse(cp1251ToUtf8(fuzz::asText(data, size)));
  const TConfigData c = AnalysisSettings::configFrom(ini);
  // Whatever the keys hold, configFrom must bring each value into these ranges; any check that
  // fails aborts the run.
  check(c.matrixCols >= 1 && c.matrixCols <= kHighestNumber, "matrix columns in range");
  check(c.channelSize >= kMinChannelSize && c.channelSize <= kHighestNumber, "channel size in range");
  check(c.maxStake >= kNumbersPerDraw && c.maxStake <= kHighestNumber, "largest stake in range");
  check(c.stakeCost >= 0, "the stake cost is not negative");
  for (const PrizeRow& row : c.prizes) check(row.matched <= kNumbersPerDraw && row.prize >= 0, "prize rows in range");
  for (int v : c.segments) check(v >= 1 && v <= 9, "segments 1..9");
  const GenerationSettings g = AnalysisSettings::generationFrom(ini);
  check(g.mode >= 0 && g.mode < kGenerationModes, "generation mode in range");
  const ProxySettings p = AnalysisSettings::proxyFrom(ini);
  check(p.mode >= 0 && p.mode <= 2 && p.port >= 0 && p.port <= 65535, "proxy settings in range");
  // These readers have no checks here; they are called only so that a crash on odd input shows up.
  AnalysisSettings::shreddingFrom(ini);
  AnalysisSettings::networkFrom(ini);
  AnalysisSettings::effectiveValuesFrom(ini);

  const std::string text = ini.text();
  // Parsing the written text and writing it again must give the same text.
  check(IniFile::parse(text).text() == text, "the text written reads back the same");
  IniFile changed = IniFile::parse(text);
  // The key written into the file parsed from the fuzz input must be the value configFrom then
  // reads.
  changed.write("GLOBAL", "MatrixCols", "9");
  check(AnalysisSettings::configFrom(changed).matrixCols == 9, "a key written reads back");
  return 0;
}
