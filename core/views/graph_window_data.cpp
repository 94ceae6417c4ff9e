/*
 * Collects chart points into series matched by title through iequalsUtf8. addPoint finds the
 * series with find or appends a new one, then appends the point labelled by pointLabel, and
 * returns the series index and whether it was created.
 */
#include "views/graph_window_data.h"

#include "base/format.h"
#include "base/text.h"

namespace tombaro {

GraphWindowData::Added GraphWindowData::addPoint(double x, std::string_view title, double y, bool showPointer,
                                                 bool showMarks, std::uint32_t colour) {
  Added added;
  const int found = find(title);
  if (found >= 0) {
    added.series = static_cast<std::size_t>(found);
  } else {
    // Only a new series takes this call's colour and flags; for an existing series they are
    // ignored.
    series_.push_back({std::string(title), colour, showPointer, showMarks, {}});
    added.series = series_.size() - 1;
    added.created = true;
  }
  series_[added.series].points.push_back({x, y, pointLabel(x)});
  return added;
}

int GraphWindowData::find(std::string_view title) const {
  for (std::size_t i = 0; i < series_.size(); ++i)
    if (iequalsUtf8(series_[i].title, title)) return static_cast<int>(i);
  return -1;
}

std::string pointLabel(double x) {
  std::string text = formatShortest(x);
  const char separator = numberFormat().decimalSeparator;
  if (separator != '.')
    for (char& c : text)
      if (c == '.') c = separator;
  return text;
}

}  // namespace tombaro
