#pragma once
// "Добавление регулярной ставки" (TFormTable): the rule's name, a constant start combination or
// the draw before each stake, and the step. The start combination is typed only for a constant
// start and one combination at most; for several selected combinations it reads
// "{...Выделенные комбинации...}" and stays disabled. OK refuses a wrong combination (focus in
// the combination), then a missing, unwritable or taken name (focus in the name).

#include <QDialog>
#include <span>

#include "tables/table_form.h"

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tombaro {
class Host;
}

namespace tombaro::ui {

class TableDialog : public QDialog {
  Q_OBJECT
 public:
  TableDialog(Host& host, const TableForm& form, std::span<const RegularTableRecord> existing,
              QWidget* parent = nullptr);

  // What OK accepted.
  const TableForm& form() const { return form_; }

  QLineEdit* nameBox() const { return name_; }
  QRadioButton* myCombButton() const { return useMyComb_; }
  QRadioButton* lastDrawButton() const { return useLastDraw_; }
  QLineEdit* startBox() const { return start_; }
  QSpinBox* stepBox() const { return step_; }

  void accept() override;

 private:
  TableForm current() const;
  void enableStart();

  Host& host_;
  TableForm form_;
  std::span<const RegularTableRecord> existing_;
  QLineEdit* name_ = nullptr;
  QRadioButton* useMyComb_ = nullptr;
  QRadioButton* useLastDraw_ = nullptr;
  QLineEdit* start_ = nullptr;
  QSpinBox* step_ = nullptr;
};

}  // namespace tombaro::ui
