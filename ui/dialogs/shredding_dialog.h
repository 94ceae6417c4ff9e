#pragma once
// The shredding formulas dialog ("Методы шинковки", action EditShredding): three formulas with
// their digit counts. What OK does is shell/shredding_form.h.

#include <array>

#include <QDialog>

#include "model/settings.h"

class QLineEdit;
class QSpinBox;

namespace tombaro {
class Host;
class TStatList;
class DataPaths;
}  // namespace tombaro

namespace tombaro::ui {

class ShreddingDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ShreddingDialog(const TShreddingData& values, QWidget* parent = nullptr);
  // What the controls hold now.
  TShreddingData values() const;

 private:
  std::array<QLineEdit*, kShreddingFormulas> formulas_{};
  std::array<QSpinBox*, kShreddingFormulas> digits_{};
};

// The EditShredding action: opens the dialog with the registry's formulas; on OK the registry takes
// them, they are written to the settings file, the methods are registered again and, with norms
// enabled, the shredding methods' precomputed files are rebuilt. True when OK was pressed: the
// caller then refills the method lists of the statistics and graph tabs and the filter list.
bool runShreddingDialog(QWidget* parent, Host& host, TStatList& registry, const DataPaths& paths,
                        bool prefetchsEnabled);

}  // namespace tombaro::ui
