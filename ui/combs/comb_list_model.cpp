/*
 * Presents a CombList as eight columns: the position, six values and their sum. The model holds
 * only a reference to the list, so reload must follow every change of the list, and repaint only
 * announces new backgrounds when the colouring changes.
 */
#include "combs/comb_list_model.h"

#include <QColor>

#include "base/strings.h"
#include "model/numbers.h"
#include "qt_host.h"

namespace tombaro::ui {

namespace {
// Columns 1 to kNumbersPerDraw hold the values; the last column is the sum.
constexpr int kColumns = 8;  // "№ п.п.", "1".."6", "S"

// The packed value keeps red in the low byte, green in the next and blue in the third, so 0x0000FF
// gives pure red.
QColor colourOf(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
}  // namespace

CombListModel::CombListModel(const CombList& list, Colouring colouring, QObject* parent)
    : QAbstractTableModel(parent), list_(list), colouring_(std::move(colouring)) {}

int CombListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.count());
}

int CombListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant CombListModel::data(const QModelIndex& index, int role) const {
  const std::size_t row = static_cast<std::size_t>(index.row());
  // The row is checked against the list as well, in case the list shrank before reload was called.
  if (!index.isValid() || row >= list_.count()) return {};
  const TCombData& c = list_[row];
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      // Positions are 1-based: row 0 shows 1.
      if (column == 0) return QString::number(index.row() + 1);
      if (column <= kNumbersPerDraw) return QString::number(c.Values[column - 1]);
      int sum = 0;
      for (std::uint8_t v : c.Values) sum += v;
      // The sum covers every value of the combination; for example, 1, 2, 3, 4, 5 and 6 give 21.
      return QString::number(sum);
    }
    case Qt::TextAlignmentRole:
      return column == 0 ? QVariant() : QVariant(Qt::AlignCenter);
    case Qt::BackgroundRole:
      // The colouring callbacks may be empty: enabled is tested for presence before it is called,
      // and channelSize is used only after that.
      if (column >= 1 && column <= kNumbersPerDraw && colouring_.enabled && colouring_.enabled())
        return colourOf(groupColour(c.Values[column - 1], colouring_.channelSize()));
      return QColor(Qt::white);
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    default:
      return {};
  }
}

QVariant CombListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 0) return qs(str(Str::CombColIndex));
  if (section <= kNumbersPerDraw) return QString::number(section);
  return qs(str(Str::CombColSum));
}

void CombListModel::reload() {
  beginResetModel();
  endResetModel();
}

void CombListModel::repaint() {
  // An empty list emits nothing, since the bottom-right index would be invalid.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1), {Qt::BackgroundRole});
}

}  // namespace tombaro::ui
