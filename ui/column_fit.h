#pragma once
// Column widths of a list that fit its texts: until the layout file gives widths or the user drags
// a column border, every shown column is as wide as its caption and the texts of the rows on show,
// never narrower than its designed width; it follows the list whenever its rows change.
//
//   auto* fit = new ColumnFit(view, {120, 80, 80});   // owned by the view
//   fit->restore(layout.loadColumnWidths(section, "lvDrawsStat", 3));

#include <QObject>
#include <optional>
#include <vector>

class QTableView;

namespace tombaro::ui {

class ColumnFit : public QObject {
  Q_OBJECT
 public:
  // Sets the designed widths, fitted to the captions, at once.
  ColumnFit(QTableView* view, std::vector<int> designed);

  // The widths stored in the layout file: every column with one gets it, and once any column has
  // one the list keeps its widths from then on.
  void restore(const std::vector<std::optional<int>>& stored);
  // Fits the shown columns now (nothing once the widths are the user's).
  void fit();
  bool fitting() const { return fitting_; }
  // The width a column fits its caption and the texts of the rows on show with.
  int fittedWidth(int column) const;

 private:
  QTableView* view_;
  std::vector<int> designed_;
  bool fitting_ = true;
  bool applying_ = false;
};

}  // namespace tombaro::ui
