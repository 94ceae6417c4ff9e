#pragma once
// "Фильтр" (TFormFilter): one filter of a script line — the method, sample lengths, sort column
// and direction, keep or delete, the selection mode with its values, the stop rule and the
// optional weight coefficients. It opens on a filter item and gives one back.

#include <QDialog>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "base/host.h"
#include "combs/filter_editor.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace tombaro::ui {

class MainWindow;

class FilterDialog : public QDialog {
  Q_OBJECT
 public:
  // `methods`: the method list to copy (display text and registry entry), in list order.
  FilterDialog(const TStatList& registry, const std::vector<std::pair<QString, int>>& methods,
               const FilterEditorFields& fields, Host& host, QWidget* parent = nullptr);

  FilterEditorFields fields() const;
  // The item of the accepted dialog.
  TFilterItem item() const;

  QComboBox* method() const { return method_; }
  QLineEdit* length() const { return length_; }
  QComboBox* sortColumn() const { return sortColumn_; }
  QComboBox* direction() const { return direction_; }
  QComboBox* filterMode() const { return filterMode_; }
  QCheckBox* multiSelect() const { return multiSelect_; }
  QComboBox* levelMode() const { return levelMode_; }
  QLineEdit* levelValue() const { return levelValue_; }
  QComboBox* stopMode() const { return stopMode_; }
  QSpinBox* stopValue() const { return stopValue_; }
  QCheckBox* weightOverride() const { return override_; }
  QDoubleSpinBox* weightCount() const { return count_; }
  QDoubleSpinBox* weightDeviation() const { return deviation_; }
  QDoubleSpinBox* weightLevel() const { return level_; }
  QCheckBox* usePercents() const { return usePercents_; }
  QCheckBox* useAbsValues() const { return useAbsValues_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(const FilterEditorFields& f);
  void updateEnabled();
  QWidget* control(FilterEditorControl c) const;

  const TStatList& registry_;
  Host& host_;
  QComboBox* method_ = nullptr;
  QLineEdit* length_ = nullptr;
  QComboBox* sortColumn_ = nullptr;
  QComboBox* direction_ = nullptr;
  QComboBox* filterMode_ = nullptr;
  QCheckBox* multiSelect_ = nullptr;
  QComboBox* levelMode_ = nullptr;
  QLineEdit* levelValue_ = nullptr;
  QComboBox* stopMode_ = nullptr;
  QSpinBox* stopValue_ = nullptr;
  QCheckBox* override_ = nullptr;
  QDoubleSpinBox* count_ = nullptr;
  QDoubleSpinBox* deviation_ = nullptr;
  QDoubleSpinBox* level_ = nullptr;
  QCheckBox* usePercents_ = nullptr;
  QCheckBox* useAbsValues_ = nullptr;
};

// Opens the editor on an item, from the statistics tab's method list, selection and sample length;
// the edited item, or nullopt when cancelled. The script line dialog calls it for each filter.
std::optional<TFilterItem> editFilter(MainWindow& window, const TFilterItem& item);

}  // namespace tombaro::ui
