/*
 * Counts how often each game number fell on each weekday over the stretch of draws ending at a
 * chosen index, then serves the table to the grid as texts, red-graded colours and a chart. build
 * fills counts_ and largest_ once; every other method only reads them, and a default table is all
 * zeros.
 */
#include "views/week_days.h"

#include <algorithm>

#include "base/error.h"
#include "base/strings.h"
#include "model/dates.h"
#include "model/numbers.h"
#include "stats/stretch.h"

namespace tombaro {

namespace {
// 1..7, or 0 for a draw without a readable date.
int weekDayOf(const TDrawData& draw) {
  try {
    const DaySerial date = textToDate(draw.date());
    // A date that fails to convert, or converts to 0, gives day 0 so build skips the draw instead
    // of failing.
    return date == 0 ? 0 : isoWeekDay(date);
  } catch (const ConvertError&) {
    return 0;
  }
}
}  // namespace

WeekTable WeekTable::build(const TDrawsArray& draws, int lastIndex, int length) {
  WeekTable t;
  // An index past the end is pulled back to the last draw; with no draws it becomes -1 and the
  // next check returns the empty table.
  if (lastIndex >= static_cast<int>(draws.size())) lastIndex = static_cast<int>(draws.size()) - 1;
  if (lastIndex < 0 || length < 1) return t;
  for (int i = stretchFirst(lastIndex, length); i <= lastIndex; ++i) {
    const TDrawData& d = draws[static_cast<std::size_t>(i)];
    const int day = weekDayOf(d);
    if (day == 0) continue;
    for (int n : d.Values)
      if (isGameNumber(n)) ++t.counts_[static_cast<std::size_t>(day - 1)][static_cast<std::size_t>(n - 1)];
  }
  // largest_ is the highest count in any cell, the scale colour() grades against; it stays 0 when
  // nothing was counted.
  for (const auto& row : t.counts_) t.largest_ = std::max(t.largest_, *std::max_element(row.begin(), row.end()));
  return t;
}

int WeekTable::count(int day, int number) const {
  if (day < 1 || day > kWeekDays || !isGameNumber(number)) return 0;
  return counts_[static_cast<std::size_t>(day - 1)][static_cast<std::size_t>(number - 1)];
}

std::string WeekTable::text(int row, int column) const {
  if (row == 0) return isGameNumber(column) ? std::to_string(column) : std::string();
  const int v = count(row, column);
  return v ? std::to_string(v) : std::string();
}

std::optional<std::uint32_t> WeekTable::colour(int row, int column) const {
  const int v = count(row, column);
  if (largest_ <= 0 || v == 0) return std::nullopt;
  // With largest 10 and a count of 4, fade is 255·6/10 = 153, giving RGB(255,153,153); the largest
  // count gives fade 0, pure red.
  const int fade = roundHalfUp(255LL * (largest_ - v), largest_);
  return rgb(255, fade, fade);
}

std::array<std::string, kWeekDays> weekDayNames() {
  return {str(Str::WeekDayMonday),   str(Str::WeekDayTuesday), str(Str::WeekDayWednesday), str(Str::WeekDayThursday),
          str(Str::WeekDayFriday),   str(Str::WeekDaySaturday), str(Str::WeekDaySunday)};
}

ChartSeries WeekTable::chart(int column, int row, bool byDays, bool line,
                             const std::array<std::string, kWeekDays>& dayNames) const {
  ChartSeries s{"", rgb(0, 128, 0), line ? 2 : 1, line, rgb(255, 0, 255), {}};
  if (byDays) {
    for (int day = 1; day <= kWeekDays; ++day)
      s.points.push_back({static_cast<double>(day), static_cast<double>(count(day, column)),
                          dayNames[static_cast<std::size_t>(day - 1)]});
  } else {
    for (int n = 1; n <= kHighestNumber; ++n)
      s.points.push_back({static_cast<double>(n), static_cast<double>(count(row, n)), std::to_string(n)});
  }
  return s;
}

std::vector<int> weekSelectedNumbers(const GridRect& selection) {
  std::vector<int> numbers;
  // Columns are clamped to 1..kHighestNumber, so the day-name column 0 adds no number and an
  // inverted selection gives an empty list.
  for (int c = std::max(selection.left, 1); c <= std::min(selection.right, kHighestNumber); ++c) numbers.push_back(c);
  return numbers;
}

}  // namespace tombaro
