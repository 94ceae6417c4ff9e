#pragma once
// The system dialog's logic: the texts its fields show, the entry read back from them on OK, and
// the checks on OK in their order.

#include <optional>
#include <string>

#include "wheels/system_info.h"

namespace tombaro {

// The dialog's fields as texts.
struct SystemFormValues {
  std::string title, descr, author, url, combs;
  std::string nums, clen, olap;           // "Числа:", "Длина:" (always 6), "Блок:"
  std::string created, csize, downloads;  // read-only "Создана:", "Комбинаций:", "Загрузок:"
  std::string lastDownload;               // read-only "Последняя:"
};

SystemFormValues systemFormValues(const tSystemData& system);
// The entry as OK reads it back: numbers from their fields (not a number reads 0), texts as they
// stand, the author e-mail and id of `original`, the creation time from "Создана:" (the current
// time when empty), the last download from "Последняя:" (0 when empty).
tSystemData systemFromForm(const SystemFormValues& values, const tSystemInfo& original);

// The field a check failed on.
enum class SystemField { Title, Nums, Olap, Author, Descr, Combs };
struct SystemFormProblem {
  SystemField field;
  std::string message;
};
// The checks on OK, in order: title, K 7..49, block 0..5, author, description, combinations not
// blank, every line six distinct positions 1..K.
std::optional<SystemFormProblem> checkSystemForm(const tSystemData& system);

}  // namespace tombaro
