/*
 * Serves a filter log to a Qt table view in three columns: title, values and the count of
 * combinations. A drawn keep or delete mark sits beside the title. The model holds the log by
 * reference and keeps no rows of its own, so data() reads the log's rows again on every call.
 * After the log changes, reload() must be called so attached views drop what they hold and ask
 * again.
 */
#include "combs/filter_log_model.h"

#include <QPainter>
#include <QPixmap>

#include "base/strings.h"
#include "qt_host.h"

namespace tombaro::ui {

namespace {
// A small round mark: green for a keep step, red for a delete step.
QIcon markIcon(const QColor& colour, bool plus) {
  // Draws on a transparent 16x16 pixmap: a filled circle with a darker outline and a white
  // horizontal bar; for `plus` a vertical bar crosses it at the centre (8,8).
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colour);
  p.setPen(colour.darker());
  p.drawEllipse(1, 1, 14, 14);
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(4, 8, 12, 8);
  if (plus) p.drawLine(8, 4, 8, 12);
  return QIcon(pixmap);
}
}  // namespace

// Both marks are drawn once here and shared by every row that shows them.
FilterLogModel::FilterLogModel(const FilterLog& log, QObject* parent)
    : QAbstractTableModel(parent), log_(log), keep_(markIcon(QColor(0, 150, 0), true)),
      delete_(markIcon(QColor(200, 0, 0), false)) {}

int FilterLogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(log_.rows().size());
}

int FilterLogModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant FilterLogModel::data(const QModelIndex& index, int role) const {
  const std::size_t row = static_cast<std::size_t>(index.row());
  // The row is checked against the log's size at this moment, so an index taken before the log
  // shrank gives an empty value instead of reading past the end.
  if (!index.isValid() || row >= log_.rows().size()) return {};
  const FilterLogRow& r = log_.rows()[row];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case 0: return qs(r.title);
      case 1: return qs(r.values);
      // Column 2, and any column past it, shows the count as an unsigned decimal number.
      default: return QString::number(static_cast<qulonglong>(r.count));
    }
  }
  // Rows whose icon is neither Keep nor Delete get no decoration.
  if (role == Qt::DecorationRole && index.column() == 0) {
    if (r.icon == FilterLogRow::Icon::Keep) return keep_;
    if (r.icon == FilterLogRow::Icon::Delete) return delete_;
  }
  if (role == Qt::TextAlignmentRole && index.column() == 2) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant FilterLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static constexpr Str kCaptions[] = {Str::LogColumnFilters, Str::LogColumnValues, Str::LogColumnCombs};
  return section >= 0 && section < 3 ? qs(str(kCaptions[section])) : QVariant();
}

// Nothing happens between begin and end because the data lives in the log, which has already
// changed; the reset only makes views re-read rowCount and every cell.
void FilterLogModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace tombaro::ui
