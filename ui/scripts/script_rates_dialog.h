#pragma once
// "Оценки пользователей" (TFormScrRates): the users' ratings of a script, one row each (name,
// rating, time, program, version, comment), and one "Закрыть" button.

#include <QDialog>
#include <vector>

#include "scripts/library_info.h"

class QTableView;

namespace tombaro::ui {

class ScriptRatesDialog : public QDialog {
  Q_OBJECT
 public:
  ScriptRatesDialog(std::vector<tScriptRating> ratings, QWidget* parent = nullptr);
  QTableView* list() const { return list_; }

 private:
  QTableView* list_ = nullptr;
};

}  // namespace tombaro::ui
