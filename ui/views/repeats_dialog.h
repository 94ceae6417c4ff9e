#pragma once
// The repeats window ("Количество повторов в зависимости от тиража", TFormRepeats): for every
// recent draw of the whole archive, how many of the draws before it shared 1, 2, .. 6 numbers with
// it, as a list and a chart. It computes on opening, on "Рассчитать" and on Enter in either field,
// and keeps its fields, chart height, column widths and placement in section "TFormRepeats".

#include <QDialog>

#include "base/host.h"
#include "base/layout_file.h"
#include "model/records.h"
#include "views/repeats.h"

class QChart;
class QChartView;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableView;

namespace tombaro::ui {

class RepeatsModel;

class RepeatsDialog : public QDialog {
  Q_OBJECT
 public:
  RepeatsDialog(Host& host, const LayoutFile& layout, const TDrawsArray& draws, QWidget* parent = nullptr);
  ~RepeatsDialog() override;

  void compute();

  QSpinBox* lengthField() const { return length_; }
  QSpinBox* deepField() const { return deep_; }
  QPushButton* computeButton() const { return computeButton_; }
  QTableView* list() const { return list_; }
  QChart* chart() const { return chart_; }
  const RepeatsAnalysis& analysis() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void restoreSettings();
  void saveSettings() const;

  Host& host_;
  const LayoutFile& layout_;
  const TDrawsArray& draws_;
  QSpinBox* length_ = nullptr;
  QSpinBox* deep_ = nullptr;
  QPushButton* computeButton_ = nullptr;
  RepeatsModel* model_ = nullptr;
  QTableView* list_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QChart* chart_ = nullptr;
  QChartView* chartView_ = nullptr;
  bool opened_ = false;
};

}  // namespace tombaro::ui
