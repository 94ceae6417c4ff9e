/*
 * Serves the wheel-systems catalogue to a Qt table view as an eleven-column model. It reads each
 * row straight from the catalogue on every request, so it holds no copy of the entries. Six disc
 * icons are painted once in the constructor and picked per row by download state and by whose
 * system it is. The user's e-mail is fetched through the callback on each decoration request.
 * reload only resets the model, so views re-read the row count and cells after the catalogue has
 * changed.
 */
#include "systems/system_list_model.h"

#include <QPainter>
#include <QPixmap>

#include "base/format.h"
#include "base/strings.h"
#include "qt_host.h"

namespace tombaro::ui {

namespace {

// Header captions in column order; the index of each entry must match the column numbers used in
// data()'s switch and in designedWidth.
constexpr Str kCaptions[SystemListModel::kColumns] = {
    Str::WheelsColTitle,   Str::WheelsColAuthor, Str::WheelsColNums,      Str::WheelsColBlock,
    Str::WheelsColCsize,   Str::WheelsColCreated, Str::WheelsColStatus,   Str::WheelsColDownloads,
    Str::WheelsColLast,    Str::WheelsColDescr,  Str::WheelsColUrl};

// A disc: filled when downloaded; its ring blue for the user's own system, grey for one without an
// author e-mail, dark for another user's.
QIcon discIcon(bool downloaded, QColor ring) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ring, 2));
  p.setBrush(downloaded ? QColor(0x2e, 0x9d, 0x3a) : QColor(Qt::white));
  // The 12-pixel circle is inset by 2 pixels in the 16-pixel pixmap so the 2-pixel ring pen is not
  // clipped at the edges.
  p.drawEllipse(QRectF(2, 2, 12, 12));
  return QIcon(pixmap);
}

}  // namespace

SystemListModel::SystemListModel(const SystemsCatalogue& systems, std::function<std::string()> userMail,
                                 QObject* parent)
    : QAbstractTableModel(parent), systems_(systems), userMail_(std::move(userMail)) {
  // Ring colours in the order own, without author e-mail, other; this order is the `kind` 0, 1, 2
  // computed in data().
  const QColor rings[3] = {QColor(0x1f, 0x5f, 0xd0), QColor(0xa0, 0xa0, 0xa0), QColor(0x40, 0x40, 0x40)};
  // Index d * 3 + k puts the not-downloaded discs at 0..2 and the downloaded ones at 3..5; e.g. a
  // downloaded system of another user is 1 * 3 + 2 = 5.
  for (int d = 0; d < 2; ++d)
    for (int k = 0; k < 3; ++k) icons_[static_cast<std::size_t>(d * 3 + k)] = discIcon(d == 1, rings[k]);
}

// A zero result means "keep the view's default width"; SystemsTab skips those columns rather than
// setting them to 0.
int SystemListModel::designedWidth(int column) {
  switch (column) {
    case 0: case 9: case 10: return 200;
    case 1: return 150;
    case 5: case 8: return 140;
    default: return 0;
  }
}

int SystemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(systems_.rows().size());
}

int SystemListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant SystemListModel::data(const QModelIndex& index, int role) const {
  // Checked against the catalogue's current size, since the catalogue can shrink before reload()
  // tells the view.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const tSystemInfo& s = systems_.rows()[static_cast<std::size_t>(index.row())];
  // Entries with an id of 0 or less get no icon and blank numeric and status cells; only their
  // texts and dates are shown.
  const bool real = s.id > 0;
  if (role == Qt::TextAlignmentRole) {
    if (index.column() == 2 || index.column() == 3) return int(Qt::AlignCenter);
    if (index.column() == 4 || index.column() == 7) return int(Qt::AlignRight | Qt::AlignVCenter);
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role == Qt::DecorationRole && index.column() == 0 && real) {
    const bool downloaded = systems_.folder().isDownloaded(s);
    // Own system wins over the missing-e-mail case: an own entry without an e-mail still gets kind
    // 0.
    const int kind = isOwnSystem(s, userMail_()) ? 0 : (s.cl_mail.empty() ? 1 : 2);
    return icons_[static_cast<std::size_t>((downloaded ? 3 : 0) + kind)];
  }
  // Tooltips return the same text as the cell, so a cut-off cell shows its full text on hover.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case 0: return qs(s.title);
    case 1: return qs(s.author);
    case 2: return real ? qs(fmt("%.2d", s.nums)) : QString();
    case 3: return real ? QString::number(s.olap) : QString();
    case 4: return real ? QString::number(s.csize) : QString();
    case 5: return qs(localTimeText(s.created));
    // The status text appears only for real entries that the folder reports as downloaded;
    // otherwise the cell is empty.
    case 6: return real && systems_.folder().isDownloaded(s) ? qs(str(Str::WheelsDownloaded)) : QString();
    case 7: return real ? QString::number(s.downloads) : QString();
    case 8: return qs(localTimeText(s.last_download));
    // Line breaks become spaces so the row stays one line; "\r\n" is replaced first so a CRLF pair
    // yields one space, not two.
    case 9: return qs(s.descr).replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    case 10: return qs(s.url);
  }
  return {};
}

QVariant SystemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
  return qs(str(kCaptions[section]));
}

// No state is cached here, so the empty reset is enough to make views re-query everything.
void SystemListModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace tombaro::ui
