#pragma once
// Prefetch files: for a method with a norm, how many of all 13,983,816 combinations yield each of
// its values. "Prefetchs/Tombaro_6r49_<code>.dfc": 12-byte records (k1..k4 as 16-bit, count as
// 32-bit, little-endian) sorted by key, then a trailer (smallest count, largest count, 0).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/paths.h"
#include "stats/stat_list.h"

namespace tombaro {

class Host;

struct PrefetchRecord {
  TStatKey key;
  std::uint32_t count = 0;
};

struct PrefetchData {
  std::vector<PrefetchRecord> records;  // ascending by key
  std::uint32_t minCount = 0;
  std::uint32_t maxCount = 0;
};

inline constexpr std::size_t kPrefetchRecordSize = 12;

std::filesystem::path prefetchFile(const DataPaths& paths, const std::string& code);

// The counts of the entry's values over every combination, sorted by key: from the method's
// formula when it has one, else combination by combination.
PrefetchData computePrefetch(const TStatList& registry, std::size_t entry, Host* host = nullptr);
// The same counted combination by combination. The work is split over the cores (the host's
// events are processed meanwhile); the result does not depend on the split.
PrefetchData countEveryCombination(const TStatList& registry, std::size_t entry, Host* host = nullptr);

std::string encodePrefetch(const PrefetchData& data);
// nullopt for bytes that are not a well-formed file: a whole number of records and the trailer,
// at least one record, keys strictly ascending, every count above 0, the trailer's smallest and
// largest count those of the records and its last four bytes 0 (a 0-byte file is none either).
std::optional<PrefetchData> decodePrefetch(std::string_view bytes);

// How many values all combinations together give the entry's method: 13,983,816 times the number
// of values one combination gives, when that number is the same for every combination looked at
// (a spread sample); nullopt for a method whose number of values varies.
std::optional<std::uint64_t> expectedPrefetchTotal(const TStatList& registry, std::size_t entry);
// The counts add up to what the method gives (when that is known).
bool prefetchFitsMethod(const PrefetchData& data, const TStatList& registry, std::size_t entry);

// The entry's file as read: missing (absent or 0 bytes), damaged (unreadable, ill-formed or with
// counts that do not add up to the method's), or its counts.
struct PrefetchRead {
  enum class State { Missing, Damaged, Valid } state = State::Missing;
  std::optional<PrefetchData> data;  // only when Valid
  std::string problem;               // what is wrong with a damaged file
};
PrefetchRead readPrefetchFile(const TStatList& registry, std::size_t entry, const DataPaths& paths);

// Computes and writes the entry's file, replacing an old one only once the new one is written
// whole: on failure the old file stays, the error box is shown and nullopt returned.
std::optional<PrefetchData> createPrefetchFile(Host& host, const TStatList& registry, std::size_t entry,
                                               const DataPaths& paths);

// The entry's counts when norms are enabled and its class has a norm: read from its file, created
// first when missing and rebuilt when damaged. nullopt otherwise or on failure (the error box is
// shown), and the norms are then not shown.
std::optional<PrefetchData> openPrefetchFile(Host& host, const TStatList& registry, std::size_t entry,
                                             const DataPaths& paths, bool prefetchsEnabled);

// Bits of the group set: bit g for group g.
inline constexpr unsigned kAllGroups = (1u << 13) - 1;
// Turns the settings change mask into the groups whose files depend on it.
unsigned groupsOfConfigChange(unsigned changeMask);

// Creates the missing files of every entry with a norm, rebuilds the damaged ones, and recreates
// the existing ones whose group is in `groups`; runs only when forced or when norms are enabled. Shows a progress window
// that the user can stop. Returns the number of files written.
int createMissingPrefetchFiles(Host& host, const TStatList& registry, const DataPaths& paths, bool forced,
                               unsigned groups, bool prefetchsEnabled);

}  // namespace tombaro
