#include "combs/prefetch.h"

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
  all.sortByKey();
  const StatSummary s = summary(all);
  PrefetchData data;
  data.records.reserve(all.size());
  for (const TStatDrawItem& item : all) data.records.push_back({item.Key, static_cast<std::uint32_t>(item.Count)});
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
        auto method = registry.createObject(entry);
        TStatDrawArray& list = lists[static_cast<std::size_t>(p)];
        forEachCombinationBlock(bounds[static_cast<std::size_t>(p)], bounds[static_cast<std::size_t>(p) + 1] - 1,
                                [&](const TCombData* combs, std::size_t n) { method->combinationValuesOf(combs, n, list); });
      },
      host);
  TStatDrawArray& all = lists[0];
  for (std::size_t p = 1; p < lists.size(); ++p)
    for (const TStatDrawItem& item : lists[p]) all.addCount(item.Key, item.Count);
  return prefetchData(all);
}

PrefetchData computePrefetch(const TStatList& registry, std::size_t entry, Host* host) {
  TStatDrawArray all;
  if (registry.createObject(entry)->countAllCombinations(all)) return prefetchData(all);
  return countEveryCombination(registry, entry, host);
}

namespace {
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

std::string encodePrefetch(const PrefetchData& data) {
  std::string out;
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
  if (bytes.size() < kPrefetchRecordSize || bytes.size() % kPrefetchRecordSize != 0) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size() / kPrefetchRecordSize - 1;
  PrefetchData data;
  data.records.resize(n);
  for (std::size_t i = 0; i < n; ++i, p += kPrefetchRecordSize)
    data.records[i] = {TStatKey(get16(p), get16(p + 2), get16(p + 4), get16(p + 6)), get32(p + 8)};
  data.minCount = get32(p);
  data.maxCount = get32(p + 4);
  return data;
}

std::optional<PrefetchData> readPrefetchFile(const std::filesystem::path& file) {
  const auto bytes = readFileBytes(file);
  return bytes ? decodePrefetch(*bytes) : std::nullopt;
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
    std::error_code ec;
    std::filesystem::remove(file, ec);
    host.error(strf(Str::PrefetchCreateError, file.string(), e.what()));
    return std::nullopt;
  }
}

std::optional<PrefetchData> openPrefetchFile(Host& host, const TStatList& registry, std::size_t entry,
                                             const DataPaths& paths, bool prefetchsEnabled) {
  if (!prefetchsEnabled || !registry.entry(entry).StatClass->hasNorm()) return std::nullopt;
  const std::filesystem::path file = prefetchFile(paths, registry.code(entry));
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0)
    return createPrefetchFile(host, registry, entry, paths);
  const auto bytes = readFileBytes(file);
  std::optional<PrefetchData> data = bytes ? decodePrefetch(*bytes) : std::nullopt;
  if (!data) {
    host.error(strf(Str::PrefetchOpenError, file.string(),
                    bytes ? str(Str::PrefetchDamaged) : std::string(std::strerror(errno))));
    return std::nullopt;
  }
  return data;
}

unsigned groupsOfConfigChange(unsigned changeMask) {
  unsigned groups = 0;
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
      if (host.stopRequested()) break;
      const StatClassInfo& c = *registry.entry(i).StatClass;
      if (!c.hasNorm()) continue;
      const std::filesystem::path file = prefetchFile(paths, registry.code(i));
      std::error_code ec;
      const bool exists = std::filesystem::exists(file, ec) && std::filesystem::file_size(file, ec) > 0;
      if (exists && !(groups & (1u << c.group))) continue;
      if (createPrefetchFile(host, registry, i, paths)) ++written;
    }
  } catch (...) {
    host.progressEnd();
    throw;
  }
  host.progressStep(static_cast<std::int64_t>(registry.count()));
  host.progressEnd();
  return written;
}

}  // namespace tombaro
