/*
 * Presents the script catalogue's rows as a flat table. rowCount and data read the library's rows
 * on each call, so the model keeps no copy and reload only resets the views so they ask again.
 * Each cell comes from libraryRowTexts, flattened to one line. Column 0 also carries a drawn icon
 * and a public/private hint, and the number columns are right-aligned.
 */
#include "scripts/library_list_model.h"

#include <QPainter>
#include <QPixmap>

#include "base/format.h"
#include "qt_host.h"
#include "shell/languages.h"

namespace tombaro::ui {

namespace {

constexpr int kRatingColumn = 7;
constexpr int kFirstNumberColumn = 8;  // "Оценок"; "Загрузок" is column 10
constexpr int kDownloadsColumn = 10;

// A public script: an open globe, green; a private one: a padlock, grey.
QIcon publicIcon() {
  // Both icons are drawn once per model, in the constructor, on a transparent 16×16 pixmap, the
  // icon size the panel sets for its list.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x1f, 0x7a, 0x3a), 1.5));
  p.setBrush(QColor(0xc8, 0xf0, 0xd0));
  p.drawEllipse(QRectF(2, 2, 12, 12));
  p.drawLine(QPointF(2, 8), QPointF(14, 8));
  p.drawEllipse(QRectF(5.5, 2, 5, 12));
  return QIcon(pixmap);
}

QIcon privateIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
  p.setBrush(QColor(0xb0, 0x8a, 0x2a));
  p.drawRoundedRect(QRectF(3, 7, 10, 7.5), 1.5, 1.5);
  return QIcon(pixmap);
}

QString oneLine(const std::string& text) {
  // The CRLF pair is replaced first so it becomes one space, not two: "a\r\nb" gives "a b". Tabs
  // become spaces too, so the cell shows on one line.
  return qs(text).replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
}

}  // namespace

LibraryListModel::LibraryListModel(const ScriptLibrary& library, QObject* parent)
    : QAbstractTableModel(parent), library_(library), publicIcon_(publicIcon()), privateIcon_(privateIcon()) {}

int LibraryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(library_.rows().size());
}

int LibraryListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kLibraryColumns; }

QVariant LibraryListModel::data(const QModelIndex& index, int role) const {
  // Checking against rowCount keeps an index that outlived a shorter fetch from reading past the
  // rows.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const tScriptInfo& s = library_.rows()[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  if (role == Qt::TextAlignmentRole) {
    const bool number = column == kRatingColumn || column == kFirstNumberColumn || column == kDownloadsColumn;
    return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  if (role == Qt::DecorationRole && column == 0) return s.isPublic ? publicIcon_ : privateIcon_;
  // Column 0's tooltip is the public/private hint; the other columns' tooltips fall through to the
  // cell's full text below.
  if (role == Qt::ToolTipRole && column == 0)
    return qs(str(s.isPublic ? Str::LibraryPublicHint : Str::LibraryPrivateHint));
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  // All of the row's texts are built for each cell asked for, with the language's list name and
  // the current decimal separator, and the column picks one of them.
  const auto texts = libraryRowTexts(s, languageListText(s.language), numberFormat().decimalSeparator);
  return oneLine(texts[static_cast<std::size_t>(column)]);
}

QVariant LibraryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kLibraryColumns) return {};
  return qs(str(libraryColumnCaption(section)));
}

void LibraryListModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace tombaro::ui
