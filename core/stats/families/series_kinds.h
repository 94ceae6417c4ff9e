#pragma once
// What the series, period and transition methods follow through the draws: the numbers
// themselves, their channels or their segments. A kind maps every number to its value, knows the
// range of values and shows a value as text. Everything a filter test uses is a fixed table.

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

// The numbers 1..49 among six bytes (anything else, such as the zeros of a missing draw, is left out).
inline ValueSet numberSet(const std::uint8_t* six) {
  ValueSet s = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) s |= six[i] >= 1 && six[i] <= kHighestNumber ? ValueSet{1} << six[i] : 0;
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

// True when one of the candidate's values is selected in the key component `index` (1..4).
inline bool anyValueInComponent(const KindValues& values, const std::uint8_t* six, const SelectedValues& selected,
                                int index) {
  for (int i = 0; i < kNumbersPerDraw; ++i)
    if (selected.hasComponent(index, static_cast<std::uint16_t>(values(six[i])))) return true;
  return false;
}

// What a filter test derives from the newest draw in use and the selected values, built on the
// first test of a pass and kept for the following candidates. A pass hands the same selected
// values to every test; the stamp (their address, their storage and their first and last key)
// notices when an object is given other ones.
template <class T>
class FilterReference {
 public:
  template <class Build>
  const T& get(int lastIndex, const SelectedValues& selected, Build build) {
    const Stamp now = stampOf(lastIndex, selected);
    if (!(now == stamp_)) {
      value_ = build();
      stamp_ = now;
    }
    return value_;
  }

 private:
  struct Stamp {
    int lastIndex = INT_MIN;
    const SelectedValues* selected = nullptr;
    const TStatKey* keys = nullptr;
    std::size_t size = 0;
    std::uint64_t firstKey = 0, lastKey = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  static Stamp stampOf(int lastIndex, const SelectedValues& s) {
    const auto& keys = s.keys();
    return {lastIndex, &s, keys.data(), keys.size(), keys.empty() ? 0 : keys.front().packed(),
            keys.empty() ? 0 : keys.back().packed()};
  }
  Stamp stamp_;
  T value_{};
};

}  // namespace tombaro
