#pragma once
// The filter variants of a script line. Each filter item may hold several sample lengths and, in
// the threshold selection modes, several selection values; a variant takes one choice of each
// item, item 1 varying slowest, lengths before values. The variants are counted first and refused
// above a bound, then made one at a time by their index, in that order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combs/filter_item.h"
#include "model/text_forms.h"

namespace tombaro {

class TStatList;

// More variants than this in one line are refused (each of them is a run over the list).
inline constexpr std::uint64_t kMaxFilterVariants = 1'000'000;

// A length or value list of a filter: integers ("1, 2, 3") or a range ("1-10;2") with a positive
// step, held as written and read by index.
class NumberList {
 public:
  // nullopt when the text yields no number, or is a range whose step is 0 or below.
  static std::optional<NumberList> read(std::string_view text);
  std::uint64_t size() const;
  std::int64_t at(std::uint64_t i) const;
  // Every value joined by "," (the list selection modes take the whole list).
  std::string joined() const;

 private:
  TIntArray values_;
  std::optional<IntRange> range_;
};

class FilterVariants {
 public:
  // The items in field order (only used ones). Throws Error "Некорректное описание фильтра: %s!"
  // for a length or value text that yields no number, and the too-many-variants message when the
  // count passes kMaxFilterVariants.
  FilterVariants(const std::vector<TFilterItem>& items, const TStatList& registry);

  std::uint64_t count() const { return count_; }
  // Variant `index` (0-based): its parts filled in slots 0..n-1, the rest unused.
  TFilterRec variant(std::uint64_t index) const;

 private:
  struct Choices {
    const TFilterItem* item = nullptr;
    NumberList lengths;
    std::optional<NumberList> levels;  // the value list, when the mode has one
    bool perValue = false;             // one variant per value (threshold modes)
    std::string levelValues;           // the selection text of every variant otherwise
    std::uint64_t size = 1;            // choices of this item
  };
  std::vector<Choices> choices_;
  std::uint64_t count_ = 0;
};

}  // namespace tombaro
