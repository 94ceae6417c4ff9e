#pragma once
// The card tab ("Карта"): one row per draw of the whole archive, newest first, one column per
// number, coloured by channels, repeats and neighbours; the numbers of the selected cells filter
// the combination list.

#include <QWidget>

#include "views/number_card.h"

class QTableView;

namespace tombaro::ui {

class MainWindow;
class NumberGridModel;

class CardTab : public QWidget {
  Q_OBJECT
 public:
  explicit CardTab(MainWindow& window);

  // Rewrites the grid from the archive ("Обновление карты тиражей..."); unforced, nothing happens
  // while the grid has one row per draw.
  void refill(bool force);
  // The analysis views' refresh: refilled while the tab is shown, else once it is shown again.
  void refresh(bool force);
  // The colour options or the channel size changed.
  void repaint();

  // CardFilter_Include / _Exclude: combinations exist and the selection lies in columns 1..49.
  bool canFilter() const;
  void filter(bool keep);
  // CardXlsExport.
  bool canExport() const;
  void exportGrid();

  QTableView* grid() const { return grid_; }
  const DrawCard& card() const { return card_; }
  int refills() const { return refills_; }

 private:
  void readColourOptions();
  void showCard();

  MainWindow& window_;
  DrawCard card_;
  CardColourOptions colours_;
  NumberGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  int refills_ = 0;
  bool stale_ = false;  // a forced refresh came while the tab was hidden
};

}  // namespace tombaro::ui
