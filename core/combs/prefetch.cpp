/*
 * Computes, stores and checks how often each value of a method occurs over all combinations.
 * computePrefetch uses the method's own countAllCombinations when that reports success. Otherwise
 * countEveryCombination splits the enumeration by first number, gives each worker its own method
 * object and value list, and merges the lists by key. The sorted result is encoded as
 * little-endian fixed-size records plus a three-word trailer. Reading rejects malformed bytes and
 * counts whose sum disagrees with a sampled per-combination value count. openPrefetchFile and the
 * batch creation use the outcome of that read to decide which files to rebuild.
 */
#include "combs/prefetch.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "base/error.h"
#include "base/files.h"
#include "base/host.h"
#include "base/strings.h"
#include "combs/generation.h"
#include "model/game.h"
#include "model/settings.h"
#include "util/parallel.h"

namespace tombaro {

std::filesystem::path prefetchFile(const DataPaths& paths, const std::string& code) {
  return paths.prefetchFolder() / (std::string(kProgramBaseName) + "_" + code + ".dfc");
}

namespace {
// The records of a value list sorted by key, with the smallest and largest count.
PrefetchData prefetchData(TStatDrawArray& all) {
  // Sorting here yields the strictly ascending key order that decodePrefetch demands.
  all.sortByKey();
  const StatSummary s = summary(all);
  PrefetchData data;
  data.records.reserve(all.size());
  for (const TStatDrawItem& item : all) data.records.push_back({item.Key, static_cast<std::uint32_t>(item.Count)});
  // An empty list gives 0 as the smallest count.
  data.minCount = all.empty() ? 0 : static_cast<std::uint32_t>(s.minCount);
  data.maxCount = static_cast<std::uint32_t>(s.maxCount);
  return data;
}
}  // namespace

PrefetchData countEveryCombination(const TStatList& registry, std::size_t entry, Host* host) {
  const std::vector<int> bounds = firstNumberBounds(parallelParts());
  const int parts = static_cast<int>(bounds.size()) - 1;
  std::vector<TStatDrawArray> lists(static_cast<std::size_t>(parts));
  runParallel(
      parts,
      [&](int p) {
        // Each worker creates its own method object and fills its own list, so no method state is
        // shared between threads.
        auto method = registry.createObject(entry);
        TStatDrawArray& list = lists[static_cast<std::size_t>(p)];
        forEachCombinationBlock(bounds[static_cast<std::size_t>(p)], bounds[static_cast<std::size_t>(p) + 1] - 1,
                                [&](const TCombData* combs, std::size_t n) { method->combinationValuesOf(combs, n, list); });
      },
      host);
  TStatDrawArray& all = lists[0];
  // Counts are merged per key with addCount, so the totals do not depend on how the first numbers
  // were split.
  for (std::size_t p = 1; p < lists.size(); ++p)
    for (const TStatDrawItem& item : lists[p]) all.addCount(item.Key, item.Count);
  return prefetchData(all);
}

PrefetchData computePrefetch(const TStatList& registry, std::size_t entry, Host* host) {
  TStatDrawArray all;
  // A true return means the method filled `all` itself; otherwise every combination is counted.
  if (registry.createObject(entry)->countAllCombinations(all)) return prefetchData(all);
  return countEveryCombination(registry, entry, host);
}

namespace {
// Bytes are written least significant first, so the file does not depend on the machine's byte
// order.
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const unsigned char* p) {
  // The top byte is widened to 32-bit unsigned before the shift by 24, so that step is done in
  // unsigned arithmetic.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

std::string encodePrefetch(const PrefetchData& data) {
  std::string out;
  // One record size extra covers the trailer, whose three 32-bit words also take 12 bytes.
  out.reserve((data.records.size() + 1) * kPrefetchRecordSize);
  for (const PrefetchRecord& r : data.records) {
    for (std::uint16_t k : r.key.k) put16(out, k);
    put32(out, r.count);
  }
  put32(out, data.minCount);
  put32(out, data.maxCount);
  put32(out, 0);
  return out;
}

std::optional<PrefetchData> decodePrefetch(std::string_view bytes) {
  // Two record sizes is the minimum: one record plus the trailer. For example, 36 bytes decode as
  // two records.
  if (bytes.size() < 2 * kPrefetchRecordSize || bytes.size() % kPrefetchRecordSize != 0) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size() / kPrefetchRecordSize - 1;
  PrefetchData data;
  data.records.resize(n);
  std::uint32_t smallest = UINT32_MAX, largest = 0;
  for (std::size_t i = 0; i < n; ++i, p += kPrefetchRecordSize) {
    PrefetchRecord& r = data.records[i];
    r = {TStatKey(get16(p), get16(p + 2), get16(p + 4), get16(p + 6)), get32(p + 8)};
    // Keys must rise strictly, so a duplicate key rejects the file.
    if (r.count == 0 || (i > 0 && !keyLess(data.records[i - 1].key, r.key))) return std::nullopt;
    smallest = std::min(smallest, r.count);
    largest = std::max(largest, r.count);
  }
  data.minCount = get32(p);
  data.maxCount = get32(p + 4);
  if (get32(p + 8) != 0 || data.minCount != smallest || data.maxCount != largest) return std::nullopt;
  return data;
}

namespace {
// Combinations spread over the whole list (the first, the last and a fixed pseudo-random choice).
std::vector<TCombData> sampleCombinations() {
  constexpr int kSample = 2048;
  std::vector<TCombData> sample;
  sample.reserve(kSample + 2);
  // The first and last combinations in lexicographic order are always sampled.
  sample.push_back(TCombData{{1, 2, 3, 4, 5, 6}});
  sample.push_back(TCombData{{44, 45, 46, 47, 48, 49}});
  // A fixed seed makes the sample the same on every run.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int s = 0; s < kSample; ++s) {
    std::bitset<kHighestNumber + 1> chosen;
    while (chosen.count() < kNumbersPerDraw) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      // This maps the state into 1..49. A repeated draw only sets a set bit again, so the loop
      // runs until six distinct numbers are chosen.
      chosen.set(1 + state % kHighestNumber);
    }
    TCombData c;
    int k = 0;
    // Scanning the bits upward stores the six values in ascending order.
    for (int v = 1; v <= kHighestNumber; ++v)
      if (chosen[static_cast<std::size_t>(v)]) c.Values[k++] = static_cast<std::uint8_t>(v);
    sample.push_back(c);
  }
  return sample;
}
}  // namespace

std::optional<std::uint64_t> expectedPrefetchTotal(const TStatList& registry, std::size_t entry) {
  // The sample is built once, on the first call.
  static const std::vector<TCombData> sample = sampleCombinations();
  auto method = registry.createObject(entry);
  TStatDrawArray list;
  std::optional<std::int64_t> perCombination;
  for (const TCombData& c : sample) {
    list.clear();
    method->combinationValues(c, list);
    std::int64_t values = 0;
    for (const TStatDrawItem& item : list) values += item.Count;
    // One disagreement between sampled combinations makes the total unknown.
    if (perCombination && *perCombination != values) return std::nullopt;
    perCombination = values;
  }
  // For example, a method giving 6 values per combination expects 83,902,896.
  return static_cast<std::uint64_t>(*perCombination) * kTotalCombinations;
}

bool prefetchFitsMethod(const PrefetchData& data, const TStatList& registry, std::size_t entry) {
  const auto expected = expectedPrefetchTotal(registry, entry);
  // When the total is unknown, any file is accepted.
  if (!expected) return true;
  std::uint64_t total = 0;
  for (const PrefetchRecord& r : data.records) total += r.count;
  return total == *expected;
}

PrefetchRead readPrefetchFile(const TStatList& registry, std::size_t entry, const DataPaths& paths) {
  const std::filesystem::path file = prefetchFile(paths, registry.code(entry));
  PrefetchRead r;
  std::error_code ec;
  // An absent or empty file keeps the default Missing state.
  if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return r;
  // Every return from here on reports the file as Damaged unless it proves valid.
  r.state = PrefetchRead::State::Damaged;
  std::string bytes;
  try {
    readFileInto(file, bytes);
  } catch (const Error& e) {
    r.problem = e.what();
    return r;
  }
  std::optional<PrefetchData> data = decodePrefetch(bytes);
  if (!data || !prefetchFitsMethod(*data, registry, entry)) {
    r.problem = str(Str::PrefetchDamaged);
    return r;
  }
  r.state = PrefetchRead::State::Valid;
  r.data = std::move(data);
  return r;
}

std::optional<PrefetchData> createPrefetchFile(Host& host, const TStatList& registry, std::size_t entry,
                                               const DataPaths& paths) {
  const std::filesystem::path file = prefetchFile(paths, registry.code(entry));
  BusyScope busy(host, strf(Str::PrefetchCreating, file.filename().string()));
  try {
    std::filesystem::create_directories(file.parent_path());
    PrefetchData data = computePrefetch(registry, entry, &host);
    writeFileAtomic(file, encodePrefetch(data));
    return data;
  } catch (const std::exception& e) {
    // The previous file, if any, is still whole: the rewrite replaces it only once it is written.
    host.error(strf(Str::PrefetchCreateError, file.string(), e.what()));
    return std::nullopt;
  }
}

std::optional<PrefetchData> openPrefetchFile(Host& host, const TStatList& registry, std::size_t entry,
                                             const DataPaths& paths, bool prefetchsEnabled) {
  // Without norms enabled, or for a class without a norm, no file is read or written.
  if (!prefetchsEnabled || !registry.entry(entry).StatClass->hasNorm()) return std::nullopt;
  PrefetchRead r = readPrefetchFile(registry, entry, paths);
  if (r.state == PrefetchRead::State::Valid) return std::move(r.data);
  return createPrefetchFile(host, registry, entry, paths);
}

unsigned groupsOfConfigChange(unsigned changeMask) {
  unsigned groups = 0;
  // Each setting change maps to one group bit. For example, matrix plus segments gives bits 4 and
  // 5, which is 48.
  if (changeMask & kChangeMatrix) groups |= 1u << 4;
  if (changeMask & kChangeChannel) groups |= 1u << 3;
  if (changeMask & kChangeSegments) groups |= 1u << 5;
  if (changeMask & kChangeShredding) groups |= 1u << 12;
  return groups;
}

int createMissingPrefetchFiles(Host& host, const TStatList& registry, const DataPaths& paths, bool forced,
                               unsigned groups, bool prefetchsEnabled) {
  if (!forced && !prefetchsEnabled) return 0;
  int written = 0;
  host.progressStart(str(Str::PrefetchProgressCaption), static_cast<std::int64_t>(registry.count()));
  try {
    for (std::size_t i = 0; i < registry.count(); ++i) {
      host.progressStep(static_cast<std::int64_t>(i));
      // A stop leaves the loop, and the files written so far are still counted.
      if (host.stopRequested()) break;
      const StatClassInfo& c = *registry.entry(i).StatClass;
      if (!c.hasNorm()) continue;
      const bool valid = readPrefetchFile(registry, i, paths).state == PrefetchRead::State::Valid;
      // Missing and damaged files are always rebuilt; valid ones are rebuilt only when their group
      // is in `groups`.
      if (valid && !(groups & (1u << c.group))) continue;
      if (createPrefetchFile(host, registry, i, paths)) ++written;
    }
  } catch (...) {
    // The progress window is closed before the exception moves on.
    host.progressEnd();
    throw;
  }
  host.progressStep(static_cast<std::int64_t>(registry.count()));
  host.progressEnd();
  return written;
}

}  // namespace tombaro
