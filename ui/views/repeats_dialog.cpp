/*
 * A dialog runs analyzeRepeats over the draws for the chosen length and depth, shows the result in
 * a four-column table through RepeatsModel and charts it in a vertical splitter under the table.
 * The constructor builds the controls and restores the stored field values, splitter sizes and
 * column widths. The first show restores the placement and computes. The destructor writes
 * everything back to the layout file. The dialog keeps references to the host, the layout file and
 * the draws, so these must outlive it.
 */
#include "views/repeats_dialog.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <random>

#include "base/strings.h"
#include "graphs/chart_series.h"
#include "qt_host.h"
#include "views/view_settings.h"
#include "widgets/action_button.h"
#include "window_placement.h"

namespace tombaro::ui {

namespace {
// One name serves as the view's object name and as the key for its column widths in the layout
// file.
constexpr const char* kListName = "lvList";
constexpr int kColumns = 4;
// These are used for any column that has no stored width.
constexpr int kDefaultWidths[kColumns] = {60, 90, 120, 400};
// Used when the stored chart height is zero or less.
constexpr int kDefaultGraphHeight = 280;
}  // namespace

// The rows of the analysis, the draw list of a row made when it is shown.
class RepeatsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(analysis_.rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const RepeatsRow& row = analysis_.rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
      // The first three columns return plain numbers, and any later column gets its text from
      // drawList on every display request.
      case 0: return row.draw;
      case 1: return row.matches;
      case 2: return row.repeats;
      default: return qs(analysis_.drawList(row));
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The titles follow the column order used in data().
    static constexpr Str kTitles[kColumns] = {Str::RepeatsColDraw, Str::RepeatsColMatches, Str::RepeatsColRepeats,
                                              Str::RepeatsColDraws};
    return qs(str(kTitles[section]));
  }
  void setAnalysis(RepeatsAnalysis a) {
    beginResetModel();
    analysis_ = std::move(a);
    endResetModel();
  }
  const RepeatsAnalysis& analysis() const { return analysis_; }

 private:
  RepeatsAnalysis analysis_;
};

RepeatsDialog::RepeatsDialog(Host& host, const LayoutFile& layout, const TDrawsArray& draws, QWidget* parent)
    : QDialog(parent), host_(host), layout_(layout), draws_(draws) {
  setObjectName(RepeatsWindowSettings::kSection);
  setWindowTitle(qs(str(Str::ActAnalyzeRepeats)));
  auto* layoutBox = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  // Both fields share the range 1..kViewLengthMax, a tooltip and Enter handling, so an
  // out-of-range value never reaches compute.
  auto spin = [this](const char* name, Str hint) {
    auto* s = new QSpinBox(this);
    s->setObjectName(name);
    s->setRange(1, kViewLengthMax);
    s->setToolTip(qs(str(hint)));
    onEnterKey(s, [this] { compute(); });
    return s;
  };
  length_ = spin("edDrawsLen", Str::DrawsStatLenHint);
  deep_ = spin("edDeep", Str::RepeatsDeepHint);
  computeButton_ = new QPushButton(qs(str(Str::RepeatsCompute)), this);
  // Keeps the button from becoming the dialog's default, so Enter in a field runs compute only
  // through onEnterKey.
  computeButton_->setAutoDefault(false);
  connect(computeButton_, &QPushButton::clicked, this, [this] { compute(); });
  top->addWidget(length_);
  top->addWidget(deep_);
  top->addWidget(computeButton_);
  top->addStretch(1);
  layoutBox->addLayout(top);

  splitter_ = new QSplitter(Qt::Vertical, this);
  model_ = new RepeatsModel(this);
  list_ = new QTableView(splitter_);
  list_->setObjectName(kListName);
  list_->setModel(model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setWordWrap(false);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  // The last column, the draw list, takes the width left over.
  list_->horizontalHeader()->setStretchLastSection(true);
  chart_ = makeChart();
  chartView_ = new QChartView(chart_, splitter_);
  chartView_->setObjectName("crtGraph");
  chartView_->setRenderHint(QPainter::Antialiasing);
  splitter_->addWidget(list_);
  splitter_->addWidget(chartView_);
  // Extra height goes to the list; the chart pane keeps its size.
  splitter_->setStretchFactor(0, 1);
  layoutBox->addWidget(splitter_, 1);
  // This size is in place before restoreSettings, which splits height() between the list and the
  // chart. The stored placement replaces it at the first show.
  resize(900, 680);
  restoreSettings();
}

RepeatsDialog::~RepeatsDialog() {
  // A destructor must not let an exception out, so a failed save is dropped.
  try {
    saveSettings();
  } catch (const std::exception&) {
    // The settings are a convenience: the window goes all the same.
  }
}

const RepeatsAnalysis& RepeatsDialog::analysis() const { return model_->analysis(); }

void RepeatsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // opened_ limits the placement restore and the automatic compute to the first show; later shows
  // change nothing.
  if (opened_) return;
  opened_ = true;
  restoreWindowPlacement(this, layout_, RepeatsWindowSettings::kSection);
  compute();
}

void RepeatsDialog::compute() {
  // The list and the chart are emptied before the analysis runs, so neither shows the previous
  // result while it computes.
  model_->setAnalysis({});
  clearChart(chart_);
  RepeatsAnalysis a = analyzeRepeats(draws_, length_->value(), deep_->value(), &host_);
  host_.progressStart(str(Str::MsgCreatingCharts), 1);
  // repeatsChart takes a generator, which is seeded anew from random_device on each compute.
  std::mt19937 random{std::random_device{}()};
  fillChart(chart_, repeatsChart(a, random));
  host_.progressEnd();
  // The analysis is moved into the list last, after the chart has been built from it.
  model_->setAnalysis(std::move(a));
}

void RepeatsDialog::restoreSettings() {
  const RepeatsWindowSettings s = loadRepeatsSettings(layout_);
  length_->setValue(s.drawsLength);
  deep_->setValue(s.drawsDeep);
  // Example: a stored 0 becomes 280, and at height 680 the splitter is asked for {400, 280}. The
  // splitter scales these to its actual space.
  const int graphHeight = s.graphHeight > 0 ? s.graphHeight : kDefaultGraphHeight;
  splitter_->setSizes({std::max(height() - graphHeight, 1), graphHeight});
  // Any column with no stored width falls back to kDefaultWidths.
  const auto widths = layout_.loadColumnWidths(RepeatsWindowSettings::kSection, kListName, kColumns);
  for (int c = 0; c < kColumns; ++c)
    list_->horizontalHeader()->resizeSection(c, widths[static_cast<std::size_t>(c)].value_or(kDefaultWidths[c]));
}

void RepeatsDialog::saveSettings() const {
  // sizes().value(1) is the chart pane's height, or 0 if the splitter had fewer than two panes.
  saveRepeatsSettings(layout_, {length_->value(), deep_->value(), splitter_->sizes().value(1)});
  std::vector<int> widths;
  for (int c = 0; c < kColumns; ++c) widths.push_back(list_->horizontalHeader()->sectionSize(c));
  layout_.saveColumns(RepeatsWindowSettings::kSection, kListName, widths);
  saveWindowPlacement(this, layout_, RepeatsWindowSettings::kSection);
}

}  // namespace tombaro::ui
