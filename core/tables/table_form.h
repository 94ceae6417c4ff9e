#pragma once
// The rule dialog ("Добавление регулярной ставки", TFormTable) as values: what it shows for the
// prepared rule, which of its controls are enabled, and the checks its OK makes.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_record.h"

namespace tombaro {

inline constexpr int kTableFormNameMax = 64;  // characters of edComment

struct TableForm {
  std::string name;          // edComment
  bool useLastDraw = false;  // rbUseLastDraw; rbUseMyComb otherwise
  std::string start;         // edCombStart: numbers joined by ";" or ","
  int step = 1;              // edStep, -49..49
  int selected = 0;          // combinations selected in the list; several make one rule each
};

// The dialog over the prepared rule: its name, start mode, start combination (or, for several
// selected combinations, "{...Выделенные комбинации...}") and step.
TableForm tableFormOf(const RegularTableRecord& prepared, int selected);
// The start combination is typed only for a constant start and one combination at most.
bool editsOneCombination(const TableForm& form);
bool startFieldEnabled(const TableForm& form);

// A refusal of OK: the control that gets the focus and the message.
struct TableFormRefusal {
  enum class Field { Start, Name } field;
  std::string message;
};
// In this order: the start combination when it is typed ("Введена некорректная комбинация!"), a
// blank name ("Необходимо ввести комментарий!"), a name with characters Windows-1251 has no form
// for, a name some existing rule has already in any letter case ("Запись с таким комментарией уже
// присутствует в списке!..."). Letter case counts for nothing because the rating gathers the
// stakes of a name in one row whatever its case.
std::optional<TableFormRefusal> checkTableForm(const TableForm& form, std::span<const RegularTableRecord> existing);

// The prepared rule with the dialog's name, start mode, step and (when typed) start combination,
// ascending.
RegularTableRecord applyTableForm(const TableForm& form, RegularTableRecord prepared);

}  // namespace tombaro
