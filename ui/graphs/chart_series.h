#pragma once
// Line series of the core's charts on a Qt chart: colours given as 0x00BBGGRR, line widths,
// square point markers in their own colour, value labels, and axes fitted to the plot
// (chart_axes.h) that show the points' labels.

#include <QColor>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <cstdint>
#include <vector>

#include "views/draw_stats.h"

namespace tombaro::ui {

// 0x00BBGGRR as a colour.
QColor colourOf(std::uint32_t bgr);

// Sizes of the square point markers.
inline constexpr qreal kSmallMarker = 2;
inline constexpr qreal kWindowMarker = 3;

// A new line series with the core series' name, colour, width and markers (no points yet).
QLineSeries* makeLineSeries(const ChartSeries& series, qreal markerSize = kSmallMarker);
// Square markers of the colour, or none.
void setPointMarkers(QXYSeries* series, bool shown, const QColor& colour, qreal size);
// Value labels: the y value only, no frame.
void setValueLabels(QXYSeries* series, bool shown);

// Empties the chart (series and axes) and draws the series with shared axes: the x axis shows the
// points' labels, the y axis starts at 0 or below and has whole-number ticks when the first
// series' values are whole.
void fillChart(QChart* chart, const std::vector<ChartSeries>& series);
void clearChart(QChart* chart);
// Empties the chart and draws the series as bars, bar i at x = i, with the same fitted axes: the
// points' labels under the bars, whole-number ticks when the values are whole.
void fillBarChart(QChart* chart, const ChartSeries& series);

// A chart as the program's tabs and windows show it: legend at the bottom, no title.
QChart* makeChart();

}  // namespace tombaro::ui
