/*
 * Builds the settings dialog from a copy of the configuration and turns its controls back into a
 * configuration on request. CharValidator and RestrictedDelegate filter what can be typed into
 * fields and grid cells. The segment grid follows the matrix shape. When the column count changes,
 * the current segment digits are read out (currentSegments) before the grid is rebuilt
 * (layOutSegments), and segmentCols_ records which shape the cells are in. config() starts from
 * the stored copy, so members it does not set keep their original values.
 */
#include "dialogs/config_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/strings.h"
#include "dialogs/screen_fit.h"
#include "qt_host.h"
#include "shell/config_form.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

namespace {
// Width in pixels of each segment-grid column, enough for one digit.
constexpr int kSegmentCellWidth = 26;

// Accepts text made only of the characters `allowed` lets through.
class CharValidator : public QValidator {
 public:
  CharValidator(std::function<bool(char32_t)> allowed, QObject* parent)
      : QValidator(parent), allowed_(std::move(allowed)) {}
  // Only single characters are judged, never the whole text: each UTF-16 unit must pass allowed_,
  // and empty text is Acceptable. Intermediate is never returned, so a refused character is simply
  // not inserted.
  State validate(QString& input, int&) const override {
    for (const QChar c : input)
      if (!allowed_(c.unicode())) return Invalid;
    return Acceptable;
  }

 private:
  std::function<bool(char32_t)> allowed_;
};

// Cell editors that let only some characters be typed.
class RestrictedDelegate : public QStyledItemDelegate {
 public:
  RestrictedDelegate(std::function<bool(char32_t)> allowed, QObject* parent)
      : QStyledItemDelegate(parent), allowed_(std::move(allowed)) {}
  // option and index are ignored, so every cell under this delegate gets the same filter. The
  // validator is parented to its editor and goes away with it.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setValidator(new CharValidator(allowed_, editor));
    return editor;
  }

 private:
  std::function<bool(char32_t)> allowed_;
};

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Grid rows one line of text high, and the height of a grid showing `rows` of them.
int lineHeight(const QTableWidget* table) { return table->fontMetrics().height() + 6; }
// Header height plus the row heights plus the frame above and below. For example, a 20-pixel
// header, 7 rows of 22 and a 1-pixel frame give 20 + 154 + 2 = 176.
int tableHeight(const QTableWidget* table, int rows) {
  return table->horizontalHeader()->sizeHint().height() + rows * lineHeight(table) + 2 * table->frameWidth();
}

QDoubleSpinBox* weightField(QWidget* parent, const char* name, long double value) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(name);
  // Three decimals and a range of ±1e9; the long double value is narrowed to the double the spin
  // box holds.
  field->setDecimals(3);
  field->setRange(-1e9, 1e9);
  // The user's decimal separator, as everywhere else in the program.
  QLocale locale = numberFormat().decimalSeparator == ',' ? QLocale(QLocale::Russian) : QLocale::c();
  // With group separators left out, a value shows as 1234,500 rather than with a space between the
  // thousands.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  field->setLocale(locale);
  field->setValue(static_cast<double>(value));
  return field;
}

// As the buddy, the field takes the focus when the label's mnemonic is used.
QLabel* label(Str text, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(qs(str(text)), parent);
  l->setBuddy(buddy);
  return l;
}
}  // namespace

ConfigDialog::ConfigDialog(const TConfigData& config, Host& host, QWidget* parent)
    : QDialog(parent), original_(config), host_(host) {
  setObjectName("TFormConfig");
  setWindowTitle(qs(str(Str::ConfigCaption)));
  auto* form = new QGridLayout;
  int row = 0;

  // Stake cost: thousands grouped, two decimals.
  stakeCost_ = new QLineEdit(qs(stakeCostText(config.stakeCost)), this);
  stakeCost_->setObjectName("edStakeCost");
  // The filter lets through digits, the user's decimal separator, ordinary, no-break and narrow
  // no-break spaces, and any character of the thousand separator. It only limits typing;
  // readStakeCost in config() does the parsing.
  stakeCost_->setValidator(new CharValidator(
      [](char32_t c) {
        const auto& nf = numberFormat();
        return isDigit(c) || c == static_cast<char32_t>(nf.decimalSeparator) || c == U' ' || c == U'\u00A0' ||
               c == U'\u202F' || qs(nf.thousandSeparator).contains(QChar(c));
      },
      stakeCost_));
  form->addWidget(label(Str::ConfigStakeCost, stakeCost_, this), row, 0);
  form->addWidget(stakeCost_, row++, 1);

  // Prize table: seven rows, 0..6 matched numbers.
  prizes_ = new QTableWidget(kPrizeTableRows, 2, this);
  prizes_->setObjectName("vlPrizes");
  prizes_->setHorizontalHeaderLabels({qs(str(Str::ConfigPrizeMatched)), qs(str(Str::ConfigPrizeAmount))});
  prizes_->verticalHeader()->hide();
  prizes_->horizontalHeader()->setStretchLastSection(true);
  // Only the amount column gets the filtered editor; the matched-count column is made read-only
  // below.
  prizes_->setItemDelegateForColumn(1, new RestrictedDelegate(prizeCharAllowed, prizes_));
  const PrizeTable table = prizeTable(config);
  for (int k = 0; k < kPrizeTableRows; ++k) {
    auto* key = new QTableWidgetItem(qs(table[k].matched));
    // Without ItemIsEditable, the matched-count key can be selected but not changed.
    key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    prizes_->setItem(k, 0, key);
    prizes_->setItem(k, 1, new QTableWidgetItem(qs(table[k].prize)));
  }
  prizes_->verticalHeader()->setDefaultSectionSize(lineHeight(prizes_));
  // The height is fixed to show all kPrizeTableRows rows without scrolling.
  prizes_->setFixedHeight(tableHeight(prizes_, kPrizeTableRows));
  form->addWidget(label(Str::ConfigPrizes, prizes_, this), row, 0, Qt::AlignTop);
  form->addWidget(prizes_, row++, 1);

  // Matrix: columns and the row count they give.
  matrixCols_ = new QSpinBox(this);
  matrixCols_->setObjectName("edMatrixCols");
  matrixCols_->setRange(1, kHighestNumber);
  matrixCols_->setValue(config.matrixCols);
  matrixRows_ = new QLineEdit(this);
  matrixRows_->setObjectName("edMatrixRows");
  matrixRows_->setReadOnly(true);
  matrixRows_->setMaximumWidth(50);
  auto* matrixRow = new QHBoxLayout;
  matrixRow->addWidget(matrixCols_);
  matrixRow->addWidget(new QLabel("x", this));
  matrixRow->addWidget(matrixRows_);
  matrixRow->addStretch(1);
  form->addWidget(label(Str::ConfigMatrixSize, matrixCols_, this), row, 0);
  form->addLayout(matrixRow, row++, 1);

  channelSize_ = new QSpinBox(this);
  channelSize_->setObjectName("edChannelSize");
  channelSize_->setRange(kMinChannelSize, kHighestNumber);
  channelSize_->setValue(config.channelSize);
  form->addWidget(label(Str::ConfigChannelSize, channelSize_, this), row, 0);
  form->addWidget(channelSize_, row++, 1, Qt::AlignLeft);

  // Segments: a grid shaped like the matrix, one digit per number.
  segments_ = new QTableWidget(this);
  segments_->setObjectName("sgSegments");
  segments_->setItemDelegate(new RestrictedDelegate(isDigit, segments_));
  segments_->horizontalHeader()->setDefaultSectionSize(kSegmentCellWidth);
  segments_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  segments_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  segments_->verticalHeader()->setDefaultSectionSize(lineHeight(segments_));
  // itemChanged fires on user edits. layOutSegments and segmentEdited block the grid's signals
  // while they write cells, so their own writes never reach segmentEdited.
  connect(segments_, &QTableWidget::itemChanged, this, &ConfigDialog::segmentEdited);
  form->addWidget(label(Str::ConfigSegments, segments_, this), row, 0, Qt::AlignTop);
  form->addWidget(segments_, row++, 1);
  // This must come after matrixCols_ has its value, because layOutSegments takes the column count
  // from it.
  layOutSegments(config.segments);
  // As high as the rows of the usual matrix; other shapes scroll inside.
  segments_->setFixedHeight(tableHeight(segments_, matrixRowsFor(kDefaultMatrixCols)));
  // currentSegments reads the grid in its old shape (segmentCols_ is not yet updated) before
  // layOutSegments rebuilds it, so each digit stays with its number rather than its cell.
  connect(matrixCols_, &QSpinBox::valueChanged, this, [this] { layOutSegments(currentSegments()); });

  // Weights of the column "Вес".
  auto* weights = new QGroupBox(qs(str(Str::ConfigWeights)), this);
  weights->setObjectName("gbWeights");
  auto* weightsForm = new QGridLayout(weights);
  weightCount_ = weightField(weights, "edWeightCount", config.weightCount);
  weightDeviation_ = weightField(weights, "edWeightDeviation", config.weightDeviation);
  weightLevel_ = weightField(weights, "edWeightLevel", config.weightLevel);
  weightsForm->addWidget(label(Str::ConfigWeightCount, weightCount_, weights), 0, 0);
  weightsForm->addWidget(weightCount_, 0, 1);
  weightsForm->addWidget(label(Str::ConfigWeightDeviation, weightDeviation_, weights), 1, 0);
  weightsForm->addWidget(weightDeviation_, 1, 1);
  weightsForm->addWidget(label(Str::ConfigWeightLevel, weightLevel_, weights), 2, 0);
  weightsForm->addWidget(weightLevel_, 2, 1);
  usePercents_ = new QCheckBox(qs(str(Str::ConfigUsePercents)), weights);
  usePercents_->setObjectName("cbUsePercents");
  usePercents_->setChecked(config.usePercents);
  useAbsValues_ = new QCheckBox(qs(str(Str::ConfigUseAbsValues)), weights);
  useAbsValues_->setObjectName("cbUseAbsValues");
  useAbsValues_->setChecked(config.useAbsValues);
  weightsForm->addWidget(usePercents_, 3, 0, 1, 2);
  weightsForm->addWidget(useAbsValues_, 4, 0, 1, 2);
  form->addWidget(weights, row++, 0, 1, 2);

  // The largest stake is fixed in this game: the field is kept, hidden.
  maxStake_ = new QSpinBox(this);
  maxStake_->setObjectName("edMaxStake");
  maxStake_->setRange(kNumbersPerDraw, kHighestNumber);
  maxStake_->setValue(config.maxStake);
  // Hidden but still read by config(). setValue clamps to kNumbersPerDraw..kHighestNumber, so a
  // stored value outside that range comes back clamped.
  maxStake_->hide();

  QDialogButtonBox* buttons = okCancelButtons(this);

  // The fields scroll when the screen is too low for them; OK and Cancel stay under them.
  auto* layout = new QVBoxLayout(this);
  // Stretch factor 1 gives any extra height to the scrolling fields, not to the buttons.
  layout->addWidget(scrollingContent(form), 1);
  layout->addWidget(buttons);
  fitToScreen(this);
}

void ConfigDialog::layOutSegments(const SegmentMap& map) {
  // Blocked so that clear() and the new cells do not fire itemChanged into segmentEdited.
  const QSignalBlocker block(segments_);
  const int cols = matrixCols_->value();
  const int rows = matrixRowsFor(cols);
  // Recorded so currentSegments addresses the cells in the shape they were built with.
  segmentCols_ = cols;
  matrixRows_->setText(QString::number(rows));
  segments_->clear();
  segments_->setColumnCount(cols);
  segments_->setRowCount(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      const int n = matrixNumberAt(r, c, cols);
      // matrixNumberAt gives 0 for a cell with no number. With no flags, that cell cannot be
      // selected, edited or focused.
      if (n == 0) {
        item->setFlags(Qt::NoItemFlags);  // no number: cannot be selected
      } else {
        // The map is indexed from 0 and numbers start at 1; the tool tip shows which number the
        // cell stands for.
        item->setText(QString::number(map[n - 1]));
        item->setToolTip(QString::number(n));
      }
      segments_->setItem(r, c, item);
    }
}

SegmentMap ConfigDialog::currentSegments() const {
  SegmentMap map = defaultSegmentMap();
  for (int n = 1; n <= kHighestNumber; ++n) {
    // matrixRow and matrixColumn count from 1, hence the -1 for the grid's 0-based cells.
    const QTableWidgetItem* item = segments_->item(matrixRow(n, segmentCols_) - 1, matrixColumn(n, segmentCols_) - 1);
    // A missing cell is read as empty text. Whatever segment readSegmentInput gives is stored,
    // without looking at its refused flag.
    map[n - 1] = static_cast<std::uint8_t>(readSegmentInput(item ? ss(item->text()) : "").segment);
  }
  return map;
}

void ConfigDialog::segmentEdited(QTableWidgetItem* item) {
  const std::string text = ss(item->text());
  // Accepted text stays as typed. Refused text is reported and replaced by "1", with signals
  // blocked so the change does not call this method again.
  if (!readSegmentInput(text).refused) return;
  host_.error(strf(Str::BadSegmentValue, text));
  const QSignalBlocker block(segments_);
  item->setText("1");
}

TConfigData ConfigDialog::config() const {
  TConfigData c = original_;
  const QString cost = stakeCost_->text().trimmed();
  // An empty field saves zero; text that readStakeCost rejects leaves the stored cost as it was.
  if (cost.isEmpty()) c.stakeCost = 0;
  else if (const auto money = readStakeCost(ss(cost))) c.stakeCost = *money;
  PrizeTable table;
  for (int k = 0; k < kPrizeTableRows; ++k)
    table[k] = {ss(prizes_->item(k, 0)->text()), ss(prizes_->item(k, 1)->text())};
  c.prizes = prizeRows(table);
  c.matrixCols = matrixCols_->value();
  c.channelSize = channelSize_->value();
  c.segments = currentSegments();
  c.weightCount = weightCount_->value();
  c.weightDeviation = weightDeviation_->value();
  c.weightLevel = weightLevel_->value();
  c.usePercents = usePercents_->isChecked();
  c.useAbsValues = useAbsValues_->isChecked();
  c.maxStake = maxStake_->value();
  return c;
}

}  // namespace tombaro::ui
