// The stakes file ".lsk": any bytes open; a file that is not whole records of the current version
// is moved aside whole and an empty file takes its place; the records of a well-formed file show,
// look up and check whatever their fields hold.

#include <unistd.h>

#include <filesystem>

#include "base/error.h"
#include "base/files.h"
#include "fuzz_check.h"
#include "stakes/stake_cells.h"
#include "stakes/stake_check.h"
#include "stakes/stakes_file.h"
#include "stats/stat_list.h"

using namespace tombaro;
using fuzz::check;
namespace fs = std::filesystem;

namespace {
const fs::path& folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("tombaro-stakes-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

const TStatList& registry() {
  static const TStatList r = [] {
    TStatList list;
    TConfigData c;
    c.stakeCost = moneyFromFloat(1.0);
    c.prizes = {{3, moneyFromFloat(5.0)}, {6, moneyFromFloat(1e6)}};
    list.setConfig(c);
    return list;
  }();
  return r;
}

TDrawData sampleDraw() {
  TDrawData d;
  d.Number = 1;
  for (int i = 0; i < kNumbersPerDraw; ++i) d.Values[i] = static_cast<std::uint8_t>(7 * i + 1);
  d.Extra = 49;
  return d;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  std::error_code ec;
  fs::remove_all(folder(), ec);
  fs::create_directories(folder());
  const fs::path lsk = folder() / "Tombaro_6r49.lsk";
  writeFileAtomic(lsk, bytes);

  StakesFile file(lsk);
  file.open();
  if (!file.wellFormed()) {
    const fs::path backup = file.replaceWithEmpty();
    check(readFileBytes(backup) == std::string(bytes), "a damaged file is moved aside whole");
    check(file.count() == 0 && fs::file_size(lsk) == 0, "an empty file takes its place");
    return 0;
  }
  check(file.count() * static_cast<std::int64_t>(sizeof(StakeRecord)) == static_cast<std::int64_t>(size),
        "a well-formed file is whole records");
  const TDrawData draw = sampleDraw();
  file.forEach(0, [&](std::int64_t, const StakeRecord& record) {
    stakeCells(record);
    stakeRowLook(record);
    for (int n = 0; n <= 255; ++n) isMatchedNumber(record, n);
    file.contains(record.Draw, record.Numbers);
    if (checkCandidate(record)) {
      StakeRecord checked = record;
      checkStake(checked, draw, registry());
      check(checked.isChecked() && validNumberCount(checked.Matched.Count), "a checked stake has a hit count");
    }
  });
  recentStakes(file, 3);
  return 0;
}
