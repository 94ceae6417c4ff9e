#pragma once
// The combination list view's model ("lvCombs"): row i shows i + 1, the six values and their sum,
// read straight from the list; the value cells are painted in their channel group's colour when
// the colouring is on.

#include <QAbstractTableModel>
#include <functional>

#include "combs/comb_list.h"

namespace tombaro::ui {

class CombListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Colouring {
    std::function<bool()> enabled;
    std::function<int()> channelSize;
  };
  CombListModel(const CombList& list, Colouring colouring, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The list changed: the view takes the new count and repaints.
  void reload();
  // The colouring changed: repaint only.
  void repaint();

 private:
  const CombList& list_;
  Colouring colouring_;
};

}  // namespace tombaro::ui
