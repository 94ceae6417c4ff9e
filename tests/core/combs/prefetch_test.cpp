#include <gtest/gtest.h>

#include "base/files.h"
#include "combs/prefetch.h"
#include "model/combinatorics.h"
#include "model/numbers.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::ScriptedHost;
using test::StatsFixture;
using test::TempDir;

namespace {
std::size_t entry(const StatsFixture& f, const char* code) {
  return static_cast<std::size_t>(f.registry.indexOfCode(code));
}
}  // namespace

TEST(Prefetch, NumsAndEvenContents) {
  StatsFixture f;
  const PrefetchData nums = computePrefetch(f.registry, entry(f, "NUMS"));
  ASSERT_EQ(nums.records.size(), 49u);
  for (const auto& r : nums.records) EXPECT_EQ(r.count, 1'712'304u);
  EXPECT_EQ(nums.minCount, 1'712'304u);
  EXPECT_EQ(nums.maxCount, 1'712'304u);
  EXPECT_EQ(nums.records[48].key.k[0], 49);

  const PrefetchData even = computePrefetch(f.registry, entry(f, "EVEN"));
  ASSERT_EQ(even.records.size(), 7u);
  std::uint64_t total = 0;
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(even.records[k].key.k[0], k);
    total += even.records[k].count;
  }
  EXPECT_EQ(total, kTotalCombinations);
  EXPECT_EQ(even.records[0].count, binomial(25, 6));  // 25 odd numbers
}

// The methods whose counts follow from a formula must give what counting every combination
// gives: under the default settings, and under settings that change the groups (a channel width
// that leaves a short last channel, another matrix, segments of unequal sizes with a gap).
TEST(Prefetch, FormulasEqualCountingEveryCombination) {
  TConfigData other;
  other.channelSize = 10;
  other.matrixCols = 9;
  other.segments = segmentMapFromText("1111111222224444444444444447777777777777777777779");
  int formulas = 0;
  for (const TConfigData& config : {TConfigData{}, other}) {
    StatsFixture f({}, config);
    for (std::size_t e = 0; e < f.registry.count(); ++e) {
      const StatClassInfo& c = *f.registry.entry(e).StatClass;
      if (!c.hasNorm() || (config == other && (c.group < 3 || c.group > 5))) continue;
      TStatDrawArray counts;
      if (!f.registry.createObject(e)->countAllCombinations(counts)) continue;
      ++formulas;
      SCOPED_TRACE(f.registry.code(e));
      EXPECT_EQ(encodePrefetch(computePrefetch(f.registry, e)), encodePrefetch(countEveryCombination(f.registry, e)));
    }
  }
  EXPECT_GE(formulas, 60);
}

TEST(Prefetch, FileFormatAndMissingFiles) {
  TempDir dir;
  ScriptedHost host;
  DataPaths paths(dir.path(), dir.path());
  StatsFixture f;
  const std::size_t e = entry(f, "PRIM");
  EXPECT_EQ(prefetchFile(paths, "PRIM"), dir / "Prefetchs" / "Tombaro_6r49_PRIM.dfc");
  // Norms off: nothing is opened or created.
  EXPECT_FALSE(openPrefetchFile(host, f.registry, e, paths, false));
  EXPECT_FALSE(std::filesystem::exists(prefetchFile(paths, "PRIM")));
  // A 0-byte file counts as missing and is created.
  std::filesystem::create_directories(dir / "Prefetchs");
  writeFileAtomic(prefetchFile(paths, "PRIM"), "");
  const auto data = openPrefetchFile(host, f.registry, e, paths, true);
  ASSERT_TRUE(data);
  const std::string bytes = *readFileBytes(prefetchFile(paths, "PRIM"));
  EXPECT_EQ(bytes.size(), (data->records.size() + 1) * 12);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));
  const auto back = decodePrefetch(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->records.size(), 7u);
  EXPECT_EQ(back->maxCount, data->maxCount);
  EXPECT_EQ(back->records[3].count, data->records[3].count);
  EXPECT_FALSE(decodePrefetch(bytes.substr(0, 13)));
  // A method without a norm has no file.
  EXPECT_FALSE(openPrefetchFile(host, f.registry, entry(f, "POE1"), paths, true));
  EXPECT_TRUE(host.boxes.empty());
}

TEST(Prefetch, CreateMissingHonoursGroupsAndStop) {
  TempDir dir;
  ScriptedHost host;
  DataPaths paths(dir.path(), dir.path());
  StatsFixture f;
  EXPECT_EQ(createMissingPrefetchFiles(host, f.registry, paths, false, 0, false), 0);  // not forced, norms off
  host.stopAfterChecks = 2;  // the user stops after the first two entries
  EXPECT_EQ(createMissingPrefetchFiles(host, f.registry, paths, true, 0, false), 2);
  host.stopAfterChecks = -1;
  // Every other file present (a stand-in content) except one: only that one is created.
  int stand = 0;
  for (std::size_t i = 0; i < f.registry.count(); ++i) {
    const auto file = prefetchFile(paths, f.registry.code(i));
    if (f.registry.entry(i).StatClass->hasNorm() && !std::filesystem::exists(file) && f.registry.code(i) != "PRIM") {
      writeFileAtomic(file, std::string(24, '\1'));
      ++stand;
    }
  }
  EXPECT_GT(stand, 0);
  EXPECT_EQ(createMissingPrefetchFiles(host, f.registry, paths, false, 0, true), 1);
  EXPECT_EQ(createMissingPrefetchFiles(host, f.registry, paths, true, 0, false), 0);
  // Existing files are recreated only for the groups named (group 9 has no norms).
  EXPECT_EQ(createMissingPrefetchFiles(host, f.registry, paths, true, 1u << 9, false), 0);
  EXPECT_EQ(groupsOfConfigChange(kChangeChannel | kChangeSegments), (1u << 3) | (1u << 5));
  EXPECT_TRUE(host.boxes.empty());
}
