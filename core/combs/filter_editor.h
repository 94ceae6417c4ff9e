#pragma once
// The filter editor ("Фильтр"): what its controls show when it opens on a filter item, which
// controls are enabled, which keys its two text fields take, the checks of its OK button and the
// item its fields make.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combs/filter_item.h"
#include "stats/accumulation.h"

namespace tombaro {

class TStatList;

// The dialog's controls as values.
struct FilterEditorFields {
  int method = -1;             // the registry entry selected in the method list; -1 when none
  std::string lengthText;      // "Количество тиражей:"
  int sortColumn = kColCount;  // "Сортировать по столбцу:", the statistics list's columns
  bool bottomUp = false;       // "Направление:" second item
  bool keep = false;           // "Режим фильтра:" second item ("Оставить выделенные")
  bool multiSelect = false;
  int levelMode = 0;
  std::string levelText;       // "Значения:"
  int stopMode = 0;
  std::int32_t stopValue = 1;  // 1..2147483647
  bool cdlOverride = false;    // the check box's own state
  WeightSettings cdl;          // "Количество:", "Отклонение:", "Глубина:" and the two switches
};

// Where the editor opens: the statistics tab's method list (registry entries in list order) with
// its selected entry and sample length, and the registry's working weight settings.
struct FilterEditorContext {
  std::vector<int> methodList;
  int currentMethod = -1;
  int sampleLength = 1000;
  WeightSettings workingWeights;
};

// The fields for an item: its method when the list offers it, else (a new item) the statistics
// tab's selection, else the first listed entry; its texts when not empty; its coefficients when it
// overrides them, else the working settings. A used item brings its sort column, direction, modes
// and stop value; an unused one gets the defaults.
FilterEditorFields filterEditorFields(const TFilterItem& item, const FilterEditorContext& context);

// The override box is enabled for the "Вес" selection modes (19, 20, 21) only; the coefficient
// fields and both switches when the box is enabled and checked.
bool weightOverrideAvailable(int levelMode);
bool weightCoefficientsEnabled(const FilterEditorFields& fields);

// The two text fields take digits, ",", "-", ";" and control characters only.
bool filterEditorKeyAccepted(char32_t c);

// The control an OK check puts the focus back on.
enum class FilterEditorControl { Method, Length, LevelMode, LevelValue, StopMode };
struct FilterEditorRefusal {
  std::string message;
  FilterEditorControl control;
};

// The OK checks in order: a method is chosen; the sample lengths are a non-empty integer list
// other than the single value 0; for a selection mode above 0 the value-list mode needs a method
// that accepts value lists and the selection values must be a non-empty integer list; with
// multi-select on, stopping by the number of combinations is refused. nullopt when all pass.
std::optional<FilterEditorRefusal> checkFilterEditor(const FilterEditorFields& fields, const TStatList& registry);

// The item the fields make (Used = 1; the coefficients count only where the override is available).
TFilterItem filterItemOf(const FilterEditorFields& fields, const TStatList& registry);

}  // namespace tombaro
