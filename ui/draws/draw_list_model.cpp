/*
 * Presents the draw archive to a table view as a flat table without copying rows. It keeps only a
 * cached row count, `rows_`, and works out each cell's text, alignment and background from the
 * archive and from the `style_` callback whenever the view asks for it. The owner has to call
 * `follow` after the archive changes length, and `repaint` when only the contents or the style
 * change.
 */
#include "draws/draw_list_model.h"

#include <QColor>

#include "qt_host.h"

namespace tombaro::ui {

namespace {
// 0x00BBGGRR as the list's colours are given.
QColor bgrColour(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
// Alignment is returned as an int, the form that the view expects for TextAlignmentRole.
QVariant alignment(const DrawListColumn& column) {
  return static_cast<int>(column.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}
}  // namespace

DrawListModel::DrawListModel(const DrawArchive& archive, std::function<DrawListStyle()> style, QObject* parent)
    : QAbstractTableModel(parent), archive_(archive), style_(std::move(style)), columns_(drawListColumns()) {}

// A valid parent means a request for children, and a table has none, so only the top level has
// rows.
int DrawListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DrawListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kDrawColCount; }

QVariant DrawListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      // Row r is the archive's position r; a null draw gives an empty cell.
      const TDrawData* draw = archive_.atPosition(row);
      // `style_()` is called for each cell that is painted, so a toggled sorted display appears at
      // the next repaint without any stored state.
      return draw ? qs(drawCellText(*draw, column, style_().sorted)) : QVariant();
    }
    case Qt::TextAlignmentRole:
      return alignment(columns_[static_cast<std::size_t>(column)]);
    case Qt::BackgroundRole: {
      // `drawCellColour` may return no colour, and then the view uses its default background.
      const auto colour = drawCellColour(archive_, row, column, style_());
      return colour ? QVariant(bgrColour(*colour)) : QVariant();
    }
    default:
      return {};
  }
}

QVariant DrawListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal headers within `0..kDrawColCount-1` have content; other requests get an empty
  // QVariant.
  if (orientation != Qt::Horizontal || section < 0 || section >= kDrawColCount) return {};
  const DrawListColumn& column = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return qs(column.caption);
  if (role == Qt::TextAlignmentRole) return alignment(column);
  return {};
}

// When the length changed, a full reset is used because rows may have been added or removed
// anywhere; the reset also clears the view's selection.
void DrawListModel::follow(bool force) {
  if (rows_ != archive_.size()) {
    beginResetModel();
    rows_ = archive_.size();
    endResetModel();
  } else if (force) {
    repaint();
  }
}

void DrawListModel::repaint() {
  // With no rows the range would be `index(-1, …)`, so nothing is emitted.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kDrawColCount - 1));
}

}  // namespace tombaro::ui
