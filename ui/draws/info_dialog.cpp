/*
 * Builds the details dialog: a read-only two-column property table filled from InfoRow pairs, and
 * a number card laid out by numberCard with a column count chosen in a spin box.
 * showArchiveDrawInfo and showDrawInfo compute the rows from the workspace and pass them, with the
 * six numbers, to showInfo. showInfo copies the numbers into an array and runs the dialog modally
 * with the config's matrix columns and channel size. The dialog keeps its own copy of the numbers
 * and the channel size, so layCard can lay the card out again on each spin box change without
 * going back to the caller.
 */
#include "draws/info_dialog.h"

#include <QColor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "archive/draw_details.h"
#include "archive/draw_list.h"
#include "base/strings.h"
#include "column_fit.h"
#include "main/main_window.h"
#include "model/numbers.h"
#include "qt_host.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

namespace {
constexpr int kPropertyWidth = 235;
constexpr int kValueWidth = 120;
constexpr int kCardCellWidth = 26;

// The colour is packed with red in the lowest byte, then green, then blue. For example, 0x0000FF
// gives QColor(255, 0, 0).
QColor bgrColour(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// ItemIsEditable is left out, so a cell can be highlighted but never edited in place.
QTableWidgetItem* readOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Reads kNumbersPerDraw bytes starting at `six`, so the pointer must reach at least that many
// numbers; exec blocks until the dialog is closed.
void showInfo(MainWindow& window, const std::vector<InfoRow>& rows, const std::uint8_t* six) {
  std::array<std::uint8_t, kNumbersPerDraw> numbers{};
  std::copy(six, six + kNumbersPerDraw, numbers.begin());
  const TConfigData& config = window.controller().config();
  InfoDialog dialog(rows, numbers, config.matrixCols, config.channelSize, &window);
  dialog.exec();
}
}  // namespace

InfoDialog::InfoDialog(const std::vector<InfoRow>& rows, const std::array<std::uint8_t, kNumbersPerDraw>& numbers,
                       int matrixColumns, int channelSize, QWidget* parent)
    : QDialog(parent), numbers_(numbers), channelSize_(channelSize) {
  setObjectName("TFormInfo");
  setWindowTitle(qs(str(Str::InfoFormCaption)));
  setWindowFlag(Qt::Tool);
  auto* layout = new QVBoxLayout(this);

  properties_ = new QTableWidget(static_cast<int>(rows.size()), 2, this);
  properties_->setObjectName("lvInfo");
  properties_->setHorizontalHeaderLabels({qs(str(Str::InfoColProperty)), qs(str(Str::InfoColValue))});
  properties_->verticalHeader()->hide();
  properties_->setSelectionBehavior(QAbstractItemView::SelectRows);
  properties_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  properties_->setWordWrap(false);
  // Each row is the font's line height plus 4 pixels of padding.
  properties_->verticalHeader()->setDefaultSectionSize(properties_->fontMetrics().height() + 4);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    properties_->setItem(r, 0, readOnlyItem(qs(rows[static_cast<std::size_t>(r)].property)));
    properties_->setItem(r, 1, readOnlyItem(qs(rows[static_cast<std::size_t>(r)].value)));
  }
  // The method names whole: the list opens as wide as they need (as far as the screen allows) and
  // the names' column takes whatever the dialog is widened by.
  new ColumnFit(properties_, {kPropertyWidth, kValueWidth});
  // This is the width the list needs after the fit: both columns, both frame sides and room for a
  // vertical scroll bar, so no horizontal scroll bar shows at first.
  const int listWidth = properties_->columnWidth(0) + properties_->columnWidth(1) + 2 * properties_->frameWidth() +
                        properties_->verticalScrollBar()->sizeHint().width();
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  // The cap is 90% of the screen's available width, so a 1920-pixel screen gives 1728. With no
  // screen, the cap is the list width itself.
  const int roomy = screen ? screen->availableGeometry().width() * 9 / 10 : listWidth;
  properties_->setMinimumSize(std::min(listWidth, roomy), 240);
  properties_->horizontalHeader()->setStretchLastSection(false);
  // With the last section no longer stretching, any extra width goes to the names' column.
  properties_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(properties_, 1);

  auto* columnsRow = new QHBoxLayout;
  auto* columnsLabel = new QLabel(qs(str(Str::InfoCardColumns)), this);
  columns_ = new QSpinBox(this);
  columns_->setObjectName("edCardCols");
  columns_->setRange(1, kHighestNumber);
  // Clamping keeps an out-of-range config value, such as 0, from starting the spin box outside
  // 1..kHighestNumber.
  columns_->setValue(std::clamp(matrixColumns, 1, kHighestNumber));
  columnsLabel->setBuddy(columns_);
  columnsRow->addWidget(columnsLabel);
  columnsRow->addWidget(columns_);
  columnsRow->addStretch(1);
  layout->addLayout(columnsRow);

  card_ = new QTableWidget(this);
  card_->setObjectName("sgCard");
  card_->horizontalHeader()->hide();
  card_->verticalHeader()->hide();
  card_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  card_->setSelectionMode(QAbstractItemView::NoSelection);
  card_->horizontalHeader()->setDefaultSectionSize(kCardCellWidth);
  card_->verticalHeader()->setDefaultSectionSize(card_->fontMetrics().height() + 6);
  // This makes room for seven card rows plus 4 pixels of frame.
  card_->setMinimumHeight(7 * (card_->fontMetrics().height() + 6) + 4);
  layout->addWidget(card_);
  // The value was set before this connect, so no signal fired; the explicit layCard call below
  // draws the first card.
  connect(columns_, &QSpinBox::valueChanged, this, [this] { layCard(); });
  layCard();

  layout->addWidget(closeButton(this));
}

void InfoDialog::layCard() {
  // Cells whose number is 0 stay blank and get no background colour.
  const NumberCard card = numberCard(numbers_.data(), kNumbersPerDraw, columns_->value(), channelSize_);
  card_->clear();
  // clear() removes only the items, so the row and column counts are set again to the new card's
  // size.
  card_->setRowCount(card.rows);
  card_->setColumnCount(card.columns);
  for (int r = 0; r < card.rows; ++r)
    for (int c = 0; c < card.columns; ++c) {
      const NumberCard::Cell& cell = card.at(r, c);
      auto* item = readOnlyItem(cell.number ? QString::number(cell.number) : QString());
      item->setTextAlignment(Qt::AlignCenter);
      if (cell.number) item->setBackground(bgrColour(cell.colour));
      card_->setItem(r, c, item);
    }
}

void showArchiveDrawInfo(MainWindow& window, int index) {
  const DrawArchive& archive = window.workspace().archive;
  // An index outside the archive opens nothing.
  if (index < 0 || index >= archive.size()) return;
  const bool sorted = window.workspace().sortedDraws();
  const auto rows = drawDetailsRows(window.workspace().registry, archive, index, sorted);
  showInfo(window, rows, archive[index].Values);
}

void showDrawInfo(MainWindow& window, const TCombData& combination) {
  const auto rows = combinationDetailsRows(window.workspace().registry, window.workspace().archive, combination,
                                           window.workspace().sortedDraws());
  showInfo(window, rows, combination.Values);
}

}  // namespace tombaro::ui
