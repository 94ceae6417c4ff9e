#pragma once
// The two number columns of the stakes list ("Моя ставка", "Результаты тиража"): each number is
// drawn on its own, 3 pixels from the next, the group centred; a number the stake matched is bold
// and blue, the others plain in the list's text colour.

#include <QStyledItemDelegate>

namespace tombaro::ui {

class StakeListModel;

class StakeNumbersDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  StakeNumbersDelegate(const StakeListModel& model, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const StakeListModel& model_;
};

}  // namespace tombaro::ui
