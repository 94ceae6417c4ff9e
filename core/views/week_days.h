#pragma once
// The week tab ("Неделя"): how often each number came out on each day of the week over a stretch
// of recent draws, as a colour-graded table with a chart of one row or one column.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/records.h"
#include "views/draw_stats.h"
#include "views/view_grid.h"

namespace tombaro {

inline constexpr int kWeekDays = 7;

// Grid coordinates: row 0 the numbers 1..49 (columns 1..49), column 0 the day names (rows 1..7,
// Monday first); cell (number, day) the count, empty for 0.
class WeekTable {
 public:
  // The stretch of `length` draws ending at index `lastIndex`, not below index 0. A draw whose
  // date is empty or cannot be read adds nothing; numbers outside 1..49 are skipped.
  static WeekTable build(const TDrawsArray& draws, int lastIndex, int length);

  int rowCount() const { return kWeekDays + 1; }
  int columnCount() const { return kHighestNumber + 1; }
  // day 1 = Monday .. 7 = Sunday; 0 outside the table.
  int count(int day, int number) const;
  int largest() const { return largest_; }
  // Data and number headers; column 0 (the day names, weekDayNames()) is left empty.
  std::string text(int row, int column) const;
  // RGB(255, 255 - 255·v/M, 255 - 255·v/M), rounded half up, for a non-empty data cell while M > 0.
  std::optional<std::uint32_t> colour(int row, int column) const;

  // The chart of the current cell: by days (the column's count per day, labelled with the day
  // names) or by numbers (the row's count per number). Green; a line of width 2 with magenta
  // markers when `line`, else bars.
  ChartSeries chart(int column, int row, bool byDays, bool line, const std::array<std::string, kWeekDays>& dayNames) const;

 private:
  std::array<std::array<int, kHighestNumber>, kWeekDays> counts_{};
  int largest_ = 0;
};

// The short day names of the interface, Monday first ("Пн" .. "Вс"), whatever the system's locale.
std::array<std::string, kWeekDays> weekDayNames();

// The week filter's numbers: every column from the left to the right edge of the selection.
std::vector<int> weekSelectedNumbers(const GridRect& selection);

}  // namespace tombaro
