#include <gtest/gtest.h>

#include "base/files.h"
#include "combs/prefetch.h"
#include "model/combinatorics.h"
#include "model/numbers.h"
#include "support/prefetch_stand_in.h"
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
      writeFileAtomic(file, encodePrefetch(test::standInPrefetch(f.registry, i)));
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

// A file that does not hold the method's counts is never used: norms from it would be wrong (a
// count above the norm by thousands, a negative norm). Each one reads as damaged and is made again.
TEST(Prefetch, DamagedFilesAreNeverUsedAndAreRebuilt) {
  TempDir dir;
  ScriptedHost host;
  DataPaths paths(dir.path(), dir.path());
  StatsFixture f;
  const std::size_t even = entry(f, "EVEN");
  const std::string good = encodePrefetch(computePrefetch(f.registry, even));
  const std::string nums = encodePrefetch(computePrefetch(f.registry, entry(f, "NUMS")));
  auto trailerAt = [&](std::string bytes, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 12 + offset + i] = static_cast<char>(v >> (8 * i));
    return bytes;
  };
  std::string swapped = good;  // the records of 0 and 1 even numbers change places
  std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 12);
  std::string random(good.size(), '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>(i * 151 + 7);
  std::string counted = good;  // two evens once more (neither the smallest nor the largest count)
  counted[2 * 12 + 8] = static_cast<char>(counted[2 * 12 + 8] + 1);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"the pad is not 0", trailerAt(good, 8, 1)},
      {"smallest and largest count swapped", trailerAt(trailerAt(good, 0, computePrefetch(f.registry, even).maxCount), 4,
                                                        computePrefetch(f.registry, even).minCount)},
      {"keys out of order", swapped},
      {"another method's counts", nums},
      {"random bytes", random},
      {"counts that add up to 13,983,817", counted},
      {"a trailer only", good.substr(good.size() - 12)},
      {"a partial record", good.substr(1)},
  };
  std::filesystem::create_directories(paths.prefetchFolder());
  for (const auto& c : cases) {
    writeFileAtomic(prefetchFile(paths, "EVEN"), c.bytes);
    const PrefetchRead read = readPrefetchFile(f.registry, even, paths);
    EXPECT_EQ(read.state, PrefetchRead::State::Damaged) << c.what;
    EXPECT_FALSE(read.data) << c.what;
    // Opened for the statistics, the file is made again and its true counts are used.
    const auto opened = openPrefetchFile(host, f.registry, even, paths, true);
    ASSERT_TRUE(opened) << c.what;
    EXPECT_EQ(encodePrefetch(*opened), good) << c.what;
    EXPECT_EQ(*readFileBytes(prefetchFile(paths, "EVEN")), good) << c.what;
  }
  EXPECT_EQ(readPrefetchFile(f.registry, even, paths).state, PrefetchRead::State::Valid);
  EXPECT_TRUE(host.boxes.empty());
}

// Recreating a file that cannot be written (a full disk, a folder in the way) keeps the old one.
TEST(Prefetch, AFailedRecreateKeepsThePreviousFile) {
  TempDir dir;
  ScriptedHost host;
  DataPaths paths(dir.path(), dir.path());
  StatsFixture f;
  const std::size_t prim = entry(f, "PRIM");
  ASSERT_TRUE(createPrefetchFile(host, f.registry, prim, paths));
  const std::string before = *readFileBytes(prefetchFile(paths, "PRIM"));
  std::filesystem::create_directory(prefetchFile(paths, "PRIM").string() + ".~tmp");
  EXPECT_FALSE(createPrefetchFile(host, f.registry, prim, paths));
  EXPECT_EQ(*readFileBytes(prefetchFile(paths, "PRIM")), before);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_TRUE(host.boxes[0].text.starts_with("Ошибка создания файла данных для полного набора вариантов!"));
}
