#pragma once
// The series of the general chart window ("График"), which the stake, rating and sum
// distribution commands fill point by point. A series is known by its title, letter case ignored
// (Cyrillic letters too); the first point of a title creates its series.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "views/draw_stats.h"

namespace tombaro {

struct GraphWindowSeries {
  std::string title;               // as given with its first point
  std::uint32_t colour = 0;        // 0x00BBGGRR; 0: the chart's own colour
  bool pointer = false;            // 3 x 3 point markers
  bool createdWithLabels = false;  // its value labels follow the window's label switch
  std::vector<ChartPoint> points;
};

class GraphWindowData {
 public:
  struct Added {
    std::size_t series = 0;  // index of the series the point went to
    bool created = false;    // the point created it
  };

  // Adds (x, y) labelled with the text of x to the series of that title; a new series takes the
  // marker, label and colour choices of this call.
  Added addPoint(double x, std::string_view title, double y, bool showPointer, bool showMarks, std::uint32_t colour);

  // Index of the series with the title (letter case ignored), or -1.
  int find(std::string_view title) const;
  const std::vector<GraphWindowSeries>& series() const { return series_; }
  void clear() { series_.clear(); }

 private:
  std::vector<GraphWindowSeries> series_;
};

// The text a point's x shows: the shortest decimal form, with the user's decimal separator.
std::string pointLabel(double x);

}  // namespace tombaro
