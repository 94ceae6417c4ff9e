/*
 * Lists a script's ratings in a read-only table. The dialog hands its ratings vector to a local
 * RatesModel that holds it, and the table only displays it, with a Close button below. Column
 * captions come from kCaptions, in the order in which the model's switch fills the columns.
 */
#include "scripts/script_rates_dialog.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "column_fit.h"
#include "qt_host.h"
#include "util/utc_time.h"
#include "widgets/dialog_buttons.h"
#include "widgets/report_list.h"

namespace tombaro::ui {

namespace {

// Order matters: entry n is the caption of column n in RatesModel::data, and kColumns must equal
// the number of entries.
constexpr Str kCaptions[] = {Str::LibraryRatesColName,    Str::LibraryRatesColRate,    Str::LibraryRatesColTime,
                             Str::LibraryRatesColProgram, Str::LibraryRatesColVersion, Str::LibraryRatesColNotes};
constexpr int kColumns = 6;
constexpr int kRateColumn = 1;

class RatesModel : public QAbstractTableModel {
 public:
  RatesModel(std::vector<tScriptRating> ratings, QObject* parent)
      : QAbstractTableModel(parent), ratings_(std::move(ratings)) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(ratings_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole)
      return int((index.column() == kRateColumn ? Qt::AlignCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const tScriptRating& r = ratings_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
      case 0: return qs(r.name);
      // The rate goes into the QVariant as its own value rather than through qs, so the view
      // formats it.
      case 1: return r.rate;
      case 2: return qs(localTimeText(r.created));
      case 3: return qs(r.appName);
      case 4: return qs(r.appVersion);
      // Notes are flattened to one line, like the catalogue's cells: CRLF is replaced first, so it
      // becomes a single space.
      case 5: return qs(r.notes).replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
    return qs(str(kCaptions[section]));
  }

 private:
  std::vector<tScriptRating> ratings_;
};

}  // namespace

ScriptRatesDialog::ScriptRatesDialog(std::vector<tScriptRating> ratings, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormScrRates");
  setWindowTitle(qs(str(Str::LibraryRatesCaption)));
  auto* layout = new QVBoxLayout(this);
  list_ = reportList("lvRates", new RatesModel(std::move(ratings), this), this);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Starting widths, one per column, in kCaptions order.
  new ColumnFit(list_, {150, 60, 130, 100, 60, 180});
  // The notes column takes whatever width is left over.
  list_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(list_, 1);
  QDialogButtonBox* buttons = closeButton(this);
  layout->addWidget(buttons);
  buttons->button(QDialogButtonBox::Close)->setFocus();
  resize(760, 360);
}

}  // namespace tombaro::ui
