#pragma once
// Filters as the user describes them: the item with its text form ("TSD1#NUMS:10#CMV:5#SF:1"),
// the selection modes (which rows of the statistics table a filter selects) and stop modes, the
// part and set a script line is expanded into, and the row selection test.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "stats/accumulation.h"
#include "stats/stat_row.h"

namespace tombaro {

class TStatList;

inline constexpr int kLevelModes = 32;
inline constexpr int kStopModes = 6;
inline constexpr int kFiltersPerLine = 7;

std::string levelModeKey(int mode);    // "LNO" .. "LVA"
std::string levelModeTitle(int mode);
std::string stopModeKey(int mode);     // "SF" .. "SP"
std::string stopModeTitle(int mode);
// The modes a script line expands into one variant per selection value (1-4, 7-10, 13-16, 19-30)
// and those whose variants keep the whole list (5, 6, 11, 12, 17, 18, 31).
bool isThresholdMode(int mode);
bool isListMode(int mode);

struct TFilterItem {
  bool Used = false;
  std::string MethodText;    // the method word as read
  int Method = -1;           // registry entry, -1 when no entry has the code
  std::string LengthText;    // "10", "1, 2, 3" or "1-10;2"
  std::int32_t SortColumn = 0;
  bool BottomUp = false;
  bool MultiSelect = false;
  bool Keep = false;
  int LevelMode = 0;
  std::string LevelText;
  bool CdlOverride = false;
  WeightSettings Cdl;
  std::int32_t StopMode = 0;
  std::int32_t StopValue = 0;
};

struct TFilterPart {
  bool Used = false;
  int Method = -1;
  std::string MethodText;
  std::int32_t Length = 0;
  std::int32_t SortColumn = 0;
  bool BottomUp = false;
  bool MultiSelect = false;
  bool Keep = false;
  int LevelMode = 0;
  std::string LevelValues;
  std::string LevelText;
  bool CdlOverride = false;
  WeightSettings Cdl;
  std::int32_t StopMode = 0;
  std::int32_t StopValue = 0;
};

using TFilterRec = std::array<TFilterPart, kFiltersPerLine>;
struct TFilterVar {
  TFilterRec Parts;
  TFilterVar* Next = nullptr;
};

// Reads a filter text; the method is looked up in the registry (letter case ignored).
TFilterItem parseFilterText(std::string_view text, const TStatList& registry);
// The item's text; "" for an unused item.
std::string filterText(const TFilterItem& item, const TStatList& registry);
// A part's text: word 1 without the sort column, the part's one length and its selection text.
std::string filterPartText(const TFilterPart& part, const TStatList& registry);
// The used parts' texts joined by " + ".
std::string filterSetText(const TFilterRec& set, const TStatList& registry);

// Does a row of the statistics table pass the selection mode with these values? The list modes
// throw ConvertError for a listed word or a row cell that is not a number. A mode outside 0..31
// passes every row.
bool rowPassesSelection(int levelMode, std::string_view levelValues, const TStatValues& row);

}  // namespace tombaro
