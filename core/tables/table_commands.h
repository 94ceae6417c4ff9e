#pragma once
// The regular table commands as the user meets them: the rules file loaded and saved with their
// message panel texts and error boxes, the rules added through the rule dialog, deleted after the
// shared question, a stake made from a rule, and the test of rules over past draws. Every change
// raises TablesChanged; the stakes list follows the StakesChanged of the stake operations.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "archive/draw_archive.h"
#include "base/host.h"
#include "combs/comb_list.h"
#include "stakes/stakes.h"
#include "tables/table_form.h"
#include "tables/tables.h"

namespace tombaro {

// ---- the file ----
// Load ("Загрузка файла регулярных ставок..."): only while the tab shows and the file exists. A
// file that is not read whole keeps the rules read before the fault, says why ("Ошибка чтения
// файла регулярных ставок!\r\r%s") and is never written over: the next save moves it aside first.
void loadTables(Host& host, Tables& tables);
// Save ("Сохранение файла регулярных ставок..."): only while the tab shows; the file rewritten
// whole as a user's file (base/user_file.h): one whose load failed is first moved aside and the
// warning says where. False after "Ошибка записи в файл регулярных ставок!\r\r%s" (the old file
// stays as it was).
bool saveTables(Host& host, Tables& tables);
// TabTables: shown, the rules are loaded from the file; hidden, they are dropped.
void showTables(Host& host, Tables& tables, bool shown);

// ---- adding ----
// The rule the dialog starts from: "Регулярная ставка", constant start, step 1; the combination
// of the list when exactly one is selected and it is the focused one.
RegularTableRecord prepareTable(const CombList& list, std::span<const std::size_t> selected,
                                std::optional<std::size_t> focused);
// TablesAdd once the dialog said OK ("Создание регулярных ставок..."): one rule when it starts
// from the draw or edits one combination, its current combination the start one; else one rule per
// selected combination, in list order, named "NAME (position)" with the combination's 1-based
// position in the list. A selected combination that is not six different numbers 1..49 refuses the
// whole addition ("Введена некорректная комбинация!"). Then the save. The number of rules added.
int addTables(Host& host, Tables& tables, const TableForm& accepted, const RegularTableRecord& prepared,
              const CombList& list, std::span<const std::size_t> selected);

// ---- deleting ----
// TablesDel: the shared delete question (No the default), then removeTables. False when not
// confirmed or failed.
bool deleteTables(Host& host, Tables& tables, std::vector<int> rows);
// "Удаление регулярных ставок...": the rules deleted from the last to the first, then the save.
// An index outside fails with "Запись со индексом %d в файле данных не найдена!" before any goes.
bool removeTables(Host& host, Tables& tables, std::vector<int> rows);

// ---- stakes ----
// TablesStakeAdd, before the stake dialog: a copy of the rule advanced at the archive's offset and
// its stake. nullopt (shown) when the rule starts from the draw and there is none at the offset.
struct TableStakeProposal {
  int index = 0;
  RegularTableRecord advanced;
  StakeRecord stake;
};
std::optional<TableStakeProposal> proposeTableStake(Host& host, const Tables& tables, int index,
                                                    const Stakes& stakes, const DrawArchive& archive,
                                                    std::int32_t sample);
// The stake dialog said OK: the advanced copy takes the rule's place and is saved, then the stake
// the dialog left (its numbers as the user left them) is created on `draws` draws and checked.
bool placeTableStake(Host& host, Tables& tables, Stakes& stakes, const TableStakeProposal& proposal,
                     const StakeRecord& chosen, int draws);

// TablesStakeTest once N is known ("Создание ставок по регулярным табличным ставкам..."): for the
// offsets N down to 1, each of the rules at `rows` (taken in list order) advanced in place at that
// offset and its stake appended on one draw; the first failure stops it all. The offset is set back
// and the rules saved whatever happened; when every stake went in the check runs once and the
// stakes list selects its last row.
struct TableTestResult {
  bool completed = false;  // every stake went in
  std::int64_t stakes = 0; // stakes appended
};
TableTestResult testTables(Host& host, Tables& tables, Stakes& stakes, DrawArchive& archive, std::vector<int> rows,
                           int tests, std::int32_t sample);

}  // namespace tombaro
