#pragma once
// The keep-or-delete step on the combination list and the log of applied filters.

#include <cstddef>
#include <string>
#include <vector>

#include "combs/comb_list.h"
#include "stats/selected_values.h"
#include "stats/stat_list.h"

namespace tombaro {

class Host;

// A row of the applied-filters log ("lvFilters").
struct FilterLogRow {
  enum class Icon { Keep, Delete, None };
  std::string title;   // the method's display title, "Последние тиражи", ...
  std::string values;  // the selected values joined by "; "
  std::size_t count = 0;  // combinations left
  Icon icon = Icon::None;
};

class FilterLog {
 public:
  const std::vector<FilterLogRow>& rows() const { return rows_; }
  void add(FilterLogRow row) { rows_.push_back(std::move(row)); }
  void removeLast() {
    if (!rows_.empty()) rows_.pop_back();
  }
  void clear() { rows_.clear(); }

 private:
  std::vector<FilterLogRow> rows_;
};

// A command changed the list and its log: CombinationsChanged and FilterLogChanged are raised.
void announceCombinations(const CombLists& lists);

// Index of the newest draw the analyses use: the last index minus the offset, 0 when the offset
// reaches past the archive.
int newestDrawInUse(int drawCount, int offset);

// Saves the undo copy and rebuilds the list from it, keeping (keep = true) or dropping the
// combinations for which the method's filter test is true, in their order. The test runs with
// draws loaded as (-1, newest), the mode flag 0 for keep and 1 for delete. The work is split
// over the cores (one method object each; at most `parts` when above 0); the result does not
// depend on the split. Returns the number of combinations left.
std::size_t keepOrDelete(CombLists& lists, const TStatList& registry, std::size_t entry,
                         const SelectedValues& selected, bool keep, int newest, bool sorted, Host* host = nullptr,
                         int parts = 0);

// The statistics tab's "Оставить выделенные" / "Удалить выделенные": the selected rows' value
// records become the selection; busy with "Фильтрация комбинаций..."; a log row is added with
// `title` (the method list's text), the rows' value texts joined by "; " and the count left.
// Announces the change.
std::size_t filterBySelectedValues(Host& host, CombLists& lists, FilterLog& log, const TStatList& registry,
                                   std::size_t entry, const std::vector<TStatDrawItem>& records,
                                   const std::vector<std::string>& valueTexts, const std::string& title, bool keep,
                                   int newest, bool sorted);

// The numbers in the selected cells of a number grid (card, layout, week days): each cell may hold
// several numbers separated by ",", with "[" and "]" around; every distinct number of 1..49 once,
// in the order met. Throws Error "В выделенном диапазоне нет значений для фильтра!" when there is
// none.
std::vector<int> numbersOfCells(const std::vector<std::string>& cellsColumnByColumn);

// The number filter of a view: keeps or deletes the combinations holding any of the numbers (the
// number method), after the undo copy ("Создание файла отката..."), with its log row (`title`: the
// view's tab caption; values: the numbers joined by "; "). Numbers outside 1..49 are left out;
// with none left it throws Error "В выделенном диапазоне нет значений для фильтра!" and nothing
// changes. Announces the change.
std::size_t filterByNumbers(Host& host, CombLists& lists, FilterLog& log, const TStatList& registry,
                            const std::vector<int>& numbers, const std::string& title, bool keep, int newest,
                            bool sorted);

}  // namespace tombaro
