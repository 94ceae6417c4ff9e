#pragma once
// What the series, period and transition methods follow through the draws: the numbers
// themselves, their channels or their segments. A kind maps every number to its value, knows the
// range of values and shows a value as text. Everything a filter test uses is a fixed table.

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <string>

#include "model/game.h"
#include "model/records.h"
#include "stats/families/group_tally.h"
#include "stats/selected_values.h"

namespace tombaro {

struct TConfigData;

enum class SeriesKind { Number, Channel, Segment };

// A set of values (or numbers) 1..63: bit v for value v.
using ValueSet = std::uint64_t;

inline bool inSet(ValueSet s, int v) { return v >= 1 && v < 64 && ((s >> v) & 1) != 0; }

namespace detail {
constexpr std::array<ValueSet, 256> numberBits() {
  std::array<ValueSet, 256> bits{};
  for (int n = 1; n <= kHighestNumber; ++n) bits[static_cast<std::size_t>(n)] = ValueSet{1} << n;
  return bits;
}
inline constexpr std::array<ValueSet, 256> kNumberBit = numberBits();
}  // namespace detail

// The numbers 1..49 among six bytes (anything else, such as the zeros of a missing draw, is left out).
inline ValueSet numberSet(const std::uint8_t* six) {
  ValueSet s = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) s |= detail::kNumberBit[six[i]];
  return s;
}

// A draw exists when it has a draw number; the places before the archive's first draw are empty.
inline bool drawExists(const TDrawData& d) { return d.Number > 0; }

class KindValues {
 public:
  // The channel width and the segment map are copied from the settings.
  KindValues(SeriesKind kind, const TConfigData& config);

  SeriesKind kind() const { return kind_; }
  // The value of a number; 0 for anything that is not a number 1..49 (and for a segment 0).
  int operator()(std::uint8_t n) const { return map_(n); }
  // The values examined: numbers 1..49, channels 1..C, segments lowest..highest of the map.
  int first() const { return first_; }
  int last() const { return last_; }
  // The values of six numbers as a set.
  ValueSet set(const std::uint8_t* six) const {
    ValueSet s = 0;
    for (int i = 0; i < kNumbersPerDraw; ++i) s |= ValueSet{1} << map_(six[i]);
    return s & ~ValueSet{1};  // value 0 is no value
  }
  // The numbers whose value is v.
  ValueSet numbersOf(int v) const;
  // A value as the methods show it: channels with two digits ("04"), numbers and segments plain.
  std::string text(int v) const;

 private:
  SeriesKind kind_;
  GroupMap map_;
  int first_ = 1;
  int last_ = 0;
};

// What a filter test derives from the newest draw in use and the selected values, built on the
// first test of a pass and kept for the following candidates, until the newest draw or the
// selection (known by its id) changes.
template <class T>
class FilterReference {
 public:
  template <class Build>
  const T& get(int lastIndex, const SelectedValues& selected, Build build) {
    if (selected.id() != selection_ || lastIndex != lastIndex_) {
      value_ = build();
      selection_ = selected.id();
      lastIndex_ = lastIndex;
    }
    return value_;
  }

 private:
  std::uint64_t selection_ = 0;  // ids start at 1
  int lastIndex_ = INT_MIN;
  T value_{};
};

// The filter test "one of the candidate's values is selected in key component k" as one set
// operation: the numbers whose value is selected there are gathered once per pass.
class SelectedValueNumbers {
 public:
  SelectedValueNumbers(const KindValues& values, int component) : values_(values), component_(component) {}

  bool anyOf(const std::uint8_t* six, const SelectedValues& selected) {
    const ValueSet numbers = reference_.get(0, selected, [&] {
      ValueSet r = 0;
      for (int n = 1; n <= kHighestNumber; ++n)
        if (selected.hasComponent(component_, static_cast<std::uint16_t>(values_(static_cast<std::uint8_t>(n)))))
          r |= ValueSet{1} << n;
      return r;
    });
    return (numberSet(six) & numbers) != 0;
  }

 private:
  const KindValues& values_;
  int component_;
  FilterReference<ValueSet> reference_;
};

}  // namespace tombaro
