/*
 * Binds the two analysis commands to handlers that open their windows over the main window from
 * the workspace archive's draws. The repeats window runs modally through exec and is gone when it
 * returns, while the sum distribution is computed first and then plotted into a chart window that
 * outlives the call.
 */
#include "areas/analyses_area.h"

#include "base/strings.h"
#include "graphs/graph_window.h"
#include "views/repeats_dialog.h"
#include "views/sum_distribution.h"

namespace tombaro::ui {

void AnalysesArea::bindCommands() {
  ActionRegistry& a = actions();
  // Repeats can only be asked for while the archive holds draws; TotalSumCombs has no enabled
  // handler.
  a.setHandlers("AnalyzeRepeats",
                {.enabled = [this] { return !workspace().archive.empty(); }, .execute = [this] { showRepeats(); }});
  a.setHandlers("TotalSumCombs", {.execute = [this] { showSumDistribution(); }});
}

void AnalysesArea::showRepeats() {
  RepeatsDialog dialog(host(), layout(), workspace().archive.draws(), &window());
  dialog.exec();
}

// Both tallies of the whole archive in the chart window, shown modally and freed when closed.
void AnalysesArea::showSumDistribution() {
  std::vector<GraphWindowSeries> series;
  {
    // The busy message lasts only for this block, so it is cleared before the chart window is
    // built and shown.
    BusyScope busy(host(), str(Str::MsgCollectingStats));
    series = sumDistributionSeries(sumDistribution(workspace().archive.draws()));
  }
  auto* graph = new GraphWindow(host(), layout(), &window());
  graph->setWindowTitle(qs(str(Str::ActTotalSumCombs)));
  for (const GraphWindowSeries& s : series)
    for (const ChartPoint& p : s.points) graph->addPoint(p.x, s.title, p.y, s.pointer, s.createdWithLabels, s.colour);
  graph->setWindowModality(Qt::ApplicationModal);
  graph->show();
}

}  // namespace tombaro::ui
