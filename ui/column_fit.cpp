#include "column_fit.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace tombaro::ui {

namespace {
// A column never grows wider than this for the texts of its rows (its caption may need more).
constexpr int kMaxFittedWidth = 480;
}  // namespace

ColumnFit::ColumnFit(QTableView* view, std::vector<int> designed)
    : QObject(view), view_(view), designed_(std::move(designed)) {
  // The view announces its end before its children (the model among them) go: a model that
  // resets itself while it is destroyed finds nothing left to fit.
  connect(view, &QObject::destroyed, this, [this] {
    view_ = nullptr;
  });
  QAbstractItemModel* model = view->model();
  connect(model, &QAbstractItemModel::modelReset, this, &ColumnFit::fit);
  connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFit::fit);
  connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFit::fit);
  // A border dragged (or a width set by other code) makes the widths the user's. Hiding and
  // showing a column is no choice of width.
  connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int oldSize, int newSize) {
    if (!applying_ && oldSize > 0 && newSize > 0) fitting_ = false;
  });
  fit();
}

void ColumnFit::restore(const std::vector<std::optional<int>>& stored) {
  const bool any = std::any_of(stored.begin(), stored.end(), [](const auto& w) { return w.has_value(); });
  if (!any) return;
  fitting_ = false;
  applying_ = true;
  for (std::size_t c = 0; c < stored.size(); ++c)
    if (stored[c] && *stored[c] > 0) view_->setColumnWidth(static_cast<int>(c), *stored[c]);
  applying_ = false;
}

int ColumnFit::fittedWidth(int column) const {
  const auto c = static_cast<std::size_t>(column);
  const int designed = c < designed_.size() ? designed_[c] : view_->horizontalHeader()->defaultSectionSize();
  const int caption = view_->horizontalHeader()->isHidden() ? 0 : view_->horizontalHeader()->sectionSizeHint(column);
  // QTableView keeps the measure of the rows on show protected; QAbstractItemView offers it.
  const int texts = std::min(static_cast<const QAbstractItemView*>(view_)->sizeHintForColumn(column), kMaxFittedWidth);
  return std::max({designed, caption, texts});
}

void ColumnFit::fit() {
  if (!fitting_ || !view_) return;
  applying_ = true;
  const int columns = view_->model()->columnCount();
  for (int c = 0; c < columns; ++c)
    if (!view_->isColumnHidden(c)) view_->setColumnWidth(c, fittedWidth(c));
  applying_ = false;
}

}  // namespace tombaro::ui
