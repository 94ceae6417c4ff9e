/*
 * Sets up a Stakes object on a temporary folder with a two-draw archive and a prize table, plus
 * helpers that build manual stakes and read the file back. The members are declared so that dir,
 * paths, archive and registry exist before stakes is built from them. The constructor fills the
 * config and the archive, then opens the file unless told not to, which lets a test place a link
 * or another holder first.
 */
#pragma once
// A stakes file on a fresh folder with a small archive and a prize table: cost 1.00, 3 hits 5.00,
// 4 hits 50.00, then 3 hits again 9.00 (a second row for the same count, never used).

#include <initializer_list>
#include <string>
#include <vector>

#include "base/files.h"
#include "core/archive/archive_support.h"
#include "stakes/stake_commands.h"
#include "stats/stat_list.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tombaro::test {

// Values are stored in the order given, without sorting or range checks.
inline TNumbersData numbers(std::initializer_list<int> values) {
  TNumbersData n;
  for (int v : values) n.Values[n.Count++] = static_cast<std::uint8_t>(v);
  return n;
}

struct StakesFixture {
  TempDir dir;
  DataPaths paths{dir.path(), dir.path()};
  DrawArchive archive;
  TStatList registry;
  Stakes stakes{paths, archive, registry};
  ScriptedHost host;

  explicit StakesFixture(bool open = true) {
    TConfigData c;
    c.stakeCost = moneyFromFloat(1.0);
    c.prizes = {{3, moneyFromFloat(5.0)}, {4, moneyFromFloat(50.0)}, {3, moneyFromFloat(9.0)}};
    registry.setConfig(c);
    archive.append(makeDraw(100, {7, 3, 49, 1, 22, 15}, 5));
    archive.append(makeDraw(101, {2, 4, 6, 8, 10, 12}, 5));
    if (open) stakes.file().open();
  }
  std::filesystem::path lsk() const { return dir / "Tombaro_6r49.lsk"; }
  StakesFile& file() { return stakes.file(); }

  StakeRecord stake(int draw, std::initializer_list<int> values, std::string comment = "Тест") {
    StakeRecord r = manualStake(registry, draw, numbers(values), 10);
    r.setComment(comment);
    return r;
  }
  std::vector<StakeRecord> all() {
    std::vector<StakeRecord> r;
    file().forEach(0, [&](std::int64_t, const StakeRecord& s) { r.push_back(s); });
    return r;
  }
  std::vector<std::int32_t> draws() {
    std::vector<std::int32_t> r;
    for (const auto& s : all()) r.push_back(s.Draw);
    return r;
  }
  // A missing file reads as "<missing>", which no expected content matches.
  std::string bytes() const { return readFileBytes(lsk()).value_or("<missing>"); }
};

}  // namespace tombaro::test
