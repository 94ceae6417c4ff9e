/*
 * Flag-letter and group-name helpers, plus the count arrays that methods fill. TStatDrawArray
 * keeps items in insertion order and finds them by key through a direct table for keys directSlot
 * accepts, and a linear-probing hash table for the rest. Both indexes store position plus one,
 * with 0 marking a free slot, and must be rebuilt whenever items move.
 */
#include "stats/stat_types.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"

namespace tombaro {

std::string flagLetters(std::uint8_t flags) {
  // Bit b of the flags selects letter b, so flags 0x11 give "SG".
  static const char kLetters[] = {'S', 'N', 'D', 'P', 'G'};
  std::string s;
  for (int b = 0; b < 5; ++b)
    if (flags & (1 << b)) s.push_back(kLetters[b]);
  return s;
}

namespace {
constexpr const char* kGroupCodes[kStatGroups] = {"num", "sum", "dif", "grp", "mtx", "sgm", "seq",
                                                  "rep", "ser", "per", "mov", "ogn", "shr"};
constexpr Str kGroupTitles[kStatGroups] = {
    Str::StatGroup0, Str::StatGroup1, Str::StatGroup2,  Str::StatGroup3,  Str::StatGroup4,
    Str::StatGroup5, Str::StatGroup6, Str::StatGroup7,  Str::StatGroup8,  Str::StatGroup9,
    Str::StatGroup10, Str::StatGroup11, Str::StatGroup12};
constexpr const char* kGroupError = "#ERROR#";
}  // namespace

std::string groupCode(int group) {
  // Group numbers outside the table give "#ERROR#" rather than indexing past it.
  return (group >= 0 && group < kStatGroups) ? kGroupCodes[group] : kGroupError;
}

std::string groupTitle(int group) {
  return (group >= 0 && group < kStatGroups) ? str(kGroupTitles[group]) : kGroupError;
}

std::string groupNodeTitle(int group) {
  if (group < 0 || group >= kStatGroups) return kGroupError;
  // Group 0 gives "{ num } " followed by its translated title.
  return fmt("{ %1:s } %0:s", groupTitle(group), groupCode(group));
}

// ---- TStatDrawArray ----

TStatDrawArray::TStatDrawArray() : direct_(kDirectSize, 0) {}

// Only the direct entries in use are reset, so that emptying a short list is cheap (the next
// occurrences value every draw into a list of their own).
void TStatDrawArray::clear() {
  for (const TStatDrawItem& item : items_)
    if (const std::int64_t d = directSlot(item.Key.packed()); d >= 0) direct_[static_cast<std::size_t>(d)] = 0;
  items_.clear();
  // Hash keys are left in place, because a zero slot marks the entry free and stale keys are then
  // never compared.
  if (hashCount_ > 0) std::fill(hashSlots_.begin(), hashSlots_.end(), 0);
  hashCount_ = 0;
}

namespace {
inline std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}
}  // namespace

int TStatDrawArray::findHashed(std::uint64_t p) const {
  if (hashSlots_.empty()) return -1;
  const std::size_t mask = hashSlots_.size() - 1;
  // The load is kept at most half, so a free slot always ends the probe.
  for (std::size_t s = mix(p) & mask;; s = (s + 1) & mask) {
    const std::int32_t slot = hashSlots_[s];
    if (slot == 0) return -1;
    if (hashKeys_[s] == p) return slot - 1;
  }
}

void TStatDrawArray::indexInsert(std::uint64_t p, std::int32_t index) {
  if (const std::int64_t d = directSlot(p); d >= 0) {
    direct_[static_cast<std::size_t>(d)] = index + 1;
    return;
  }
  // Grows before the count passes half the slots: with 64 slots and 32 keys held, (32 + 1) * 2 =
  // 66 > 64 doubles the table to 128.
  if ((hashCount_ + 1) * 2 > hashSlots_.size()) growHash();
  const std::size_t mask = hashSlots_.size() - 1;
  std::size_t s = mix(p) & mask;
  while (hashSlots_[s] != 0 && hashKeys_[s] != p) s = (s + 1) & mask;
  if (hashSlots_[s] == 0) ++hashCount_;
  hashSlots_[s] = index + 1;
  hashKeys_[s] = p;
}

void TStatDrawArray::growHash() {
  // Sizes stay powers of two, starting at 64 and doubling, so masking with size - 1 works as the
  // modulo.
  const std::size_t newSize = hashSlots_.empty() ? 64 : hashSlots_.size() * 2;
  std::vector<std::uint64_t> oldKeys = std::move(hashKeys_);
  std::vector<std::int32_t> oldSlots = std::move(hashSlots_);
  hashKeys_.assign(newSize, 0);
  hashSlots_.assign(newSize, 0);
  hashCount_ = 0;
  const std::size_t mask = newSize - 1;
  for (std::size_t i = 0; i < oldSlots.size(); ++i) {
    if (oldSlots[i] == 0) continue;
    std::size_t s = mix(oldKeys[i]) & mask;
    while (hashSlots_[s] != 0) s = (s + 1) & mask;
    hashSlots_[s] = oldSlots[i];
    hashKeys_[s] = oldKeys[i];
    ++hashCount_;
  }
}

void TStatDrawArray::append(const TStatDrawItem& item) {
  items_.push_back(item);
  indexInsert(item.Key.packed(), static_cast<std::int32_t>(items_.size() - 1));
}

void TStatDrawArray::rebuildIndex() {
  std::fill(direct_.begin(), direct_.end(), 0);
  std::fill(hashSlots_.begin(), hashSlots_.end(), 0);
  hashCount_ = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) indexInsert(items_[i].Key.packed(), static_cast<std::int32_t>(i));
}

void TStatDrawArray::sortByKey() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const TStatDrawItem& a, const TStatDrawItem& b) { return keyLess(a.Key, b.Key); });
  // Sorting moves items, so every stored position is stale until the index is rebuilt.
  rebuildIndex();
}

// ---- TStatSimpleArray ----

void TStatSimpleArray::add(std::int32_t key, std::int32_t n) {
  for (auto& it : items_)
    if (it.Key == key) {
      // An existing key takes only a positive n, while a new key is stored with n as given, zero
      // or negative included.
      if (n > 0) it.Count += n;
      return;
    }
  items_.push_back({key, n});
}

void TStatSimpleArray::sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const TStatSimpleItem& a, const TStatSimpleItem& b) { return a.Key < b.Key; });
}

}  // namespace tombaro
