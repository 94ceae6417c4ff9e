/*
 * Paints the number cells of a stake. It first draws the standard item background and then each
 * number on its own, so matched numbers can be bold and coloured. cellNumbers picks the numbers
 * from the record that the model fetches, and paint measures the whole group first to centre it,
 * then draws from left to right.
 */
#include "stakes/stake_numbers_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <vector>

#include "stakes/stake_cells.h"
#include "stakes/stake_list_model.h"

namespace tombaro::ui {

namespace {
// Pixels between two neighbouring numbers.
constexpr int kNumberGap = 3;

struct Number {
  QString text;
  bool matched;
};

// The numbers a cell shows: the stake's, or the draw's once the stake is checked.
std::vector<Number> cellNumbers(const StakeRecord& stake, int column) {
  std::vector<Number> numbers;
  // Separator rows show no numbers in either column.
  if (stake.isSeparator()) return numbers;
  const auto add = [&](int n) { numbers.push_back({QString::number(n), isMatchedNumber(stake, n)}); };
  if (column == kStakeColNumbers) {
    // The count is checked before Values is indexed, so a bad count shows nothing.
    if (validNumberCount(stake.Numbers.Count))
      for (int i = 0; i < stake.Numbers.Count; ++i) add(stake.Numbers.Values[i]);
  } else if (showsResults(stake)) {
    // The draw column is filled only once showsResults allows it.
    for (const std::uint8_t n : stake.Drawn) add(n);
  }
  return numbers;
}
}  // namespace

StakeNumbersDelegate::StakeNumbersDelegate(const StakeListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void StakeNumbersDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const auto stake = model_.record(index.row());
  if (!stake) {
    // An unreadable row gets the default painting, which shows the model's blank text.
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The cell's background and selection as any other cell, without its text.
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // The text is cleared so the style does not draw the model's text under the numbers.
  cell.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

  const std::vector<Number> numbers = cellNumbers(*stake, index.column());
  if (numbers.empty()) return;
  QFont plain = cell.font, bold = cell.font;
  bold.setBold(true);
  const QFontMetrics plainMetrics(plain), boldMetrics(bold);
  // Gaps come first, then each number's width in its own font. Example: "5", "17" and "42" at 7,
  // 14 and 14 pixels give 2*3 + 35 = 41.
  int width = kNumberGap * static_cast<int>(numbers.size() - 1);
  for (const Number& n : numbers)
    width += (n.matched ? boldMetrics : plainMetrics).horizontalAdvance(n.text);

  const bool selected = cell.state & QStyle::State_Selected;
  const QColor text = cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  const QRect area = cell.rect;
  // If the group is wider than the cell it starts at the left edge, and the clip below cuts the
  // overflow.
  int x = area.left() + std::max(0, (area.width() - width) / 2);
  // Saved and restored so the font, pen and clip set here do not leak into the next cells.
  painter->save();
  painter->setClipRect(area);
  for (const Number& n : numbers) {
    painter->setFont(n.matched ? bold : plain);
    // On a selected row a matched number stays bold but takes the highlighted text colour, so blue
    // is never drawn on the selection colour.
    painter->setPen(n.matched && !selected ? stakeMatchedColour() : text);
    const int w = (n.matched ? boldMetrics : plainMetrics).horizontalAdvance(n.text);
    painter->drawText(QRect(x, area.top(), w, area.height()), Qt::AlignCenter, n.text);
    x += w + kNumberGap;
  }
  painter->restore();
}

}  // namespace tombaro::ui
