/*
 * Converts between a filter item and the editor's field values and decides what the editor allows.
 * filterEditorFields fills the fields when the editor opens, taking fallbacks from the context.
 * The key filter and the enabling rules shape input while the user edits. checkFilterEditor runs
 * the OK checks against the registry. filterItemOf then builds the item, forcing the values back
 * into range.
 */
#include "combs/filter_editor.h"

#include <algorithm>
#include <limits>

#include "base/strings.h"
#include "model/text_forms.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {
// Negative entries are never listed, so an item with Method -1 falls through to the next choice.
bool listed(const std::vector<int>& list, int entry) {
  return entry >= 0 && std::find(list.begin(), list.end(), entry) != list.end();
}

// A non-empty list of selection values (one number, "1, 2, 3" or "1-10;2").
bool isSelectionList(std::string_view text) { return !textToIntList(text, kSelectionValueList).empty(); }
}  // namespace

FilterEditorFields filterEditorFields(const TFilterItem& item, const FilterEditorContext& context) {
  FilterEditorFields f;
  const std::vector<int>& list = context.methodList;
  // Order of choice: the item's own method, then the tab's selection for an unused item, then the
  // first listed entry; with an empty list the method stays -1.
  if (listed(list, item.Method)) f.method = item.Method;
  else if (!item.Used && listed(list, context.currentMethod)) f.method = context.currentMethod;
  else if (!list.empty()) f.method = list.front();

  // An empty length text takes the sample length, e.g. 1000 becomes "1000".
  f.lengthText = item.LengthText.empty() ? std::to_string(context.sampleLength) : item.LengthText;
  f.levelText = item.LevelText;
  f.cdlOverride = item.CdlOverride;
  f.cdl = item.CdlOverride ? item.Cdl : context.workingWeights;
  // An unused item keeps the struct defaults for sort column, direction, modes and stop value.
  if (item.Used) {
    // Stored values out of range are ignored, so the defaults stay.
    if (item.SortColumn >= 0 && item.SortColumn < kStatColumns) f.sortColumn = item.SortColumn;
    f.bottomUp = item.BottomUp;
    f.keep = item.Keep;
    f.multiSelect = item.MultiSelect;
    if (item.LevelMode >= 0 && item.LevelMode < kLevelModes) f.levelMode = item.LevelMode;
    if (item.StopMode >= 0 && item.StopMode < kStopModes) f.stopMode = item.StopMode;
    // A stored stop value of 0 or below opens as 1.
    f.stopValue = std::max<std::int32_t>(1, item.StopValue);
  }
  return f;
}

bool weightOverrideAvailable(int levelMode) { return levelMode >= 19 && levelMode <= 21; }

bool weightCoefficientsEnabled(const FilterEditorFields& fields) {
  return weightOverrideAvailable(fields.levelMode) && fields.cdlOverride;
}

bool filterEditorKeyAccepted(char32_t c) {
  // Control characters (below 0x20, and 0x7F) pass so that editing keys such as backspace still
  // work.
  return (c >= U'0' && c <= U'9') || c == U',' || c == U'-' || c == U';' || c < 0x20 || c == 0x7F;
}

std::optional<FilterEditorRefusal> checkFilterEditor(const FilterEditorFields& f, const TStatList& registry) {
  // A filter without a method could never run: refused like the statistics tab refuses it.
  if (f.method < 0 || static_cast<std::size_t>(f.method) >= registry.count())
    return FilterEditorRefusal{strf(Str::NoMethodSelected, "cbDrawsStatType"), FilterEditorControl::Method};
  const TIntArray lengths = textToIntList(f.lengthText, kDrawCountList);
  // A length list of exactly "0" is refused, but "0, 5" passes.
  if (lengths.empty() || (lengths.size() == 1 && lengths[0] == 0))
    return FilterEditorRefusal{str(Str::BadRange), FilterEditorControl::Length};
  if (f.levelMode > 0) {
    // Mode 31 is the value-list mode; it needs a method whose class accepts value lists.
    if (f.levelMode == 31 && !registry.entry(static_cast<std::size_t>(f.method)).StatClass->acceptsValueList)
      return FilterEditorRefusal{str(Str::NoValueListForMethod), FilterEditorControl::LevelMode};
    if (!isSelectionList(f.levelText)) return FilterEditorRefusal{str(Str::BadRange), FilterEditorControl::LevelValue};
  }
  // Stop mode 1 cannot be combined with multi-select.
  if (f.multiSelect && f.stopMode == 1)
    return FilterEditorRefusal{str(Str::MultiSelectStopRefused), FilterEditorControl::StopMode};
  return std::nullopt;
}

TFilterItem filterItemOf(const FilterEditorFields& f, const TStatList& registry) {
  TFilterItem item;
  item.Used = true;
  item.Method = f.method;
  item.LengthText = f.lengthText;
  // With code "NUMS" and length text "10" this gives "NUMS:10"; a method of -1 leaves MethodText
  // empty.
  if (f.method >= 0) item.MethodText = registry.code(static_cast<std::size_t>(f.method)) + ":" + f.lengthText;
  item.SortColumn = f.sortColumn;
  item.BottomUp = f.bottomUp;
  item.MultiSelect = f.multiSelect;
  item.Keep = f.keep;
  item.LevelMode = f.levelMode;
  item.LevelText = f.levelText;
  // The override is stored only when the mode allows it and the box is checked, even if the box
  // was left checked under another mode.
  item.CdlOverride = weightCoefficientsEnabled(f);
  item.Cdl = f.cdl;
  item.StopMode = f.stopMode;
  // Clamping raises a stop value of 0 or below to 1.
  item.StopValue = std::clamp<std::int32_t>(f.stopValue, 1, std::numeric_limits<std::int32_t>::max());
  return item;
}

}  // namespace tombaro
