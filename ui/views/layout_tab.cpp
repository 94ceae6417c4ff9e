/*
 * The layout tab shows a LayoutGrid built from the stretch shema over the method picker's length,
 * and five compare lists, each with its own length box. The picker's callback drives both builds,
 * and each build decides for itself whether to recompute: the grid through the picker, the lists
 * through compareMemory_. Both count back from the same last index, the archive size minus 1 minus
 * its offset. The lengths and the compare panel's height are saved to and restored from the layout
 * file.
 */
#include "views/layout_tab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/strings.h"
#include "combs/filtering.h"
#include "main/main_window.h"
#include "util/spreadsheet_export.h"
#include "views/number_grid_model.h"
#include "views/number_grid_view.h"
#include "views/view_settings.h"
#include "widgets/action_button.h"
#include "widgets/method_picker.h"

namespace tombaro::ui {

namespace {
constexpr int kCountColumnWidth = 50;
constexpr int kColumnWidth = 40;
// One layout key per compare list, in the order of the length boxes and lists.
constexpr const LayoutKey* kCompareKeys[kCompareLists] = {&layout::LayoutCompareLen1, &layout::LayoutCompareLen2,
                                                          &layout::LayoutCompareLen3, &layout::LayoutCompareLen4,
                                                          &layout::LayoutCompareLen5};

// Length boxes allow 1..kViewLengthMax.
QSpinBox* lengthSpin(const char* name, int value, const std::string& hint, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(1, kViewLengthMax);
  spin->setValue(value);
  spin->setToolTip(qs(hint));
  return spin;
}
}  // namespace

LayoutTab::LayoutTab(MainWindow& window) : window_(window) {
  setObjectName("pnlLayout");
  ActionRegistry& a = window.actions();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* top = new QHBoxLayout;
  // Each time the picker recomputes, the grid is built first and then the compare lists, with the
  // same force flag.
  picker_ = new MethodPicker(window, MainTab::Layout,
                             {nullptr, "edLayoutLen", Str::DrawsStatLenHint, Str::DrawsStatLenHint, layout::LayoutLen},
                             [this](bool force) {
                               buildGrid(force);
                               buildCompareLists(force);
                             },
                             this);
  picker_->addTo(top);
  top->addWidget(actionButton(a.action("LayoutCalc"), {}, this));
  top->addStretch(1);
  layout->addLayout(top);

  splitter_ = new QSplitter(Qt::Vertical, this);
  model_ = new NumberGridModel(this);
  grid_ = makeNumberGridView("sgLayout", model_,
                             {a.action("LayoutFilter_Include"), a.action("LayoutFilter_Exclude"), nullptr,
                              a.action("LayoutXlsExport"), nullptr, a.action("ViewShemaGradient")},
                             kColumnWidth, splitter_);
  // The vertical header holds the counts, so it gets the same fixed width as the compare lists'
  // count column.
  grid_->verticalHeader()->setFixedWidth(kCountColumnWidth);
  splitter_->addWidget(grid_);

  // The compare panel: five lists side by side, each under its stretch length.
  auto* panel = new QWidget(splitter_);
  panel->setObjectName("pnlLayoutCmp");
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  auto* lengths = new QHBoxLayout;
  auto* lists = new QHBoxLayout;
  for (int i = 0; i < kCompareLists; ++i) {
    const std::string name = "edLayoutCmp" + std::to_string(i + 1);
    // Each box starts at its key's default; restoreLayout() later replaces these with stored
    // values.
    auto* spin = lengthSpin(name.c_str(), kCompareKeys[i]->defaultValue, strf(Str::LayoutCompareLenHint, i + 1), panel);
    spin->setMinimumWidth(kShrinkableWidth);  // five of them must not widen the window
    compareLengths_[static_cast<std::size_t>(i)] = spin;
    // Enter in a compare length box forces only the compare lists to be rebuilt, not the grid.
    onEnterKey(spin, [this] { buildCompareLists(true); });
    lengths->addWidget(spin, 1);
    auto* list = new QTreeWidget(panel);
    list->setObjectName(qs("lvLayoutCmp" + std::to_string(i + 1)));
    list->setRootIsDecorated(false);
    list->setColumnCount(2);
    list->setHeaderLabels({qs(str(Str::LayoutCompareCount)), QString()});
    list->header()->resizeSection(0, kCountColumnWidth);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumWidth(kShrinkableWidth);
    compareLists_[static_cast<std::size_t>(i)] = list;
    lists->addWidget(list, 1);
  }
  lengths->addWidget(actionButton(a.action("LayoutCmpCalc"), {}, panel));
  panelLayout->addLayout(lengths);
  panelLayout->addLayout(lists, 1);
  splitter_->addWidget(panel);
  // Extra height goes to the grid; the compare panel keeps its size until restoreLayout() sets it.
  splitter_->setStretchFactor(0, 1);
  layout->addWidget(splitter_, 1);
  // Shows the still-empty grid so the view has a model state before the first build.
  showGrid();
}

void LayoutTab::showGrid() {
  model_->setGrid({layoutGrid_.rowCount(), layoutGrid_.columnCount(),
                   [this](int r, int c) { return layoutGrid_.text(r, c); },
                   [this](int r, int c) { return layoutGrid_.colour(r, c, gradient_); }});
  fitColumns();
}

bool LayoutTab::canCompute() const { return !window_.workspace().archive.empty(); }

void LayoutTab::buildGrid(bool force) {
  const Workspace& w = window_.workspace();
  // The picker decides whether a build is due; unforced calls with nothing changed return here.
  if (!picker_->needsCompute(force)) return;
  BusyScope busy(window_.host(), str(Str::MsgLayoutBuild));
  gradient_ = window_.controller().layout().flag(layout::LayoutGradient);
  // E.g. 100 draws with offset 3 give last index 96, the newest draw in use.
  const int lastIndex = w.archive.size() - 1 - w.archive.offset();
  layoutGrid_ = LayoutGrid(shemaOfStretch(w.archive.draws(), lastIndex, picker_->length()), w.archive.nextDrawNumberSet());
  ++gridBuilds_;
  showGrid();
}

// 40 pixels, or the widest text of the column plus 10.
void LayoutTab::fitColumns() {
  // Grid column c is sized as view section c - 1; grid column 0 is skipped.
  const QFontMetrics metrics = grid_->fontMetrics();
  for (int c = 1; c < layoutGrid_.columnCount(); ++c) {
    int width = kColumnWidth;
    for (int r = 0; r < layoutGrid_.rowCount(); ++r)
      width = std::max(width, metrics.horizontalAdvance(qs(layoutGrid_.text(r, c))) + 10);
    grid_->horizontalHeader()->resizeSection(c - 1, width);
  }
}

void LayoutTab::buildCompareLists(bool force) {
  const Workspace& w = window_.workspace();
  // Only the archive size and offset decide a rebuild here, so changing a length box alone
  // rebuilds only when forced.
  if (!compareMemory_.needsCompute(force, w.archive.size(), w.archive.offset(), 0, 0)) return;
  BusyScope busy(window_.host(), str(Str::MsgLayoutBuild));
  const int lastIndex = w.archive.size() - 1 - w.archive.offset();
  for (int i = 0; i < kCompareLists; ++i) {
    const CompareList list = compareList(w.archive.draws(), lastIndex, compareLengths_[static_cast<std::size_t>(i)]->value());
    QTreeWidget* view = compareLists_[static_cast<std::size_t>(i)];
    // Each list is cleared and refilled, and its second header shows the compare list's caption.
    view->clear();
    view->headerItem()->setText(1, qs(list.caption()));
    for (const CompareRow& row : list.rows)
      view->addTopLevelItem(new QTreeWidgetItem({QString::number(row.count), qs(joinNumbers(row.numbers, ", "))}));
  }
}

QSpinBox* LayoutTab::lengthField() const { return picker_->lengthField(); }

void LayoutTab::refresh(bool force) {
  // Forgetting the compare memory makes the next build recompute the lists even if the archive is
  // unchanged.
  if (force) compareMemory_.reset();  // built afresh when the tab is shown
  picker_->refresh(force);
}

void LayoutTab::repaint() {
  gradient_ = window_.controller().layout().flag(layout::LayoutGradient);
  model_->repaint();
}

bool LayoutTab::canFilter() const {
  return !window_.workspace().combs.list.empty() && selectsNumberColumns(selectedGridRect(grid_->selectionModel()));
}

void LayoutTab::filter(bool keep) {
  Workspace& w = window_.workspace();
  const std::vector<int> numbers =
      numbersOfCells(cellsColumnByColumn(layoutGrid_, selectedGridRect(grid_->selectionModel())));
  filterByNumbers(window_.host(), w.combs, w.filterLog, w.registry, numbers, str(Str::TabLayoutCaption), keep,
                  w.newestInUse(), w.sortedDraws());
}

bool LayoutTab::canExport() const { return layoutGrid_.columnCount() > 2; }

void LayoutTab::exportGrid() {
  exportToSpreadsheet(window_.host(), gridSpreadsheet(str(Str::TabLayoutCaption), layoutGrid_));
}

void LayoutTab::restoreLayout(const LayoutFile& layout) {
  picker_->restoreLength(layout);
  for (int i = 0; i < kCompareLists; ++i)
    compareLengths_[static_cast<std::size_t>(i)]->setValue(storedViewLength(layout, *kCompareKeys[i]));
  // A negative stored height is treated as 0; the grid gets the rest, at least 1 pixel. E.g. a
  // 600-pixel splitter with 200 stored gives 400 and 200.
  const int compareHeight = std::max(layout.get(layout::LayoutCompareHeight), 0);
  splitter_->setSizes({std::max(splitter_->height() - compareHeight, 1), compareHeight});
}

void LayoutTab::saveLayout(const LayoutFile& layout) const {
  picker_->saveLength(layout);
  for (int i = 0; i < kCompareLists; ++i) layout.set(*kCompareKeys[i], compareLengths_[static_cast<std::size_t>(i)]->value());
  // value(1) yields 0 when the splitter reports fewer than two sizes.
  layout.set(layout::LayoutCompareHeight, splitter_->sizes().value(1));
}

}  // namespace tombaro::ui
