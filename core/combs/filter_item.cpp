/*
 * Converts filter items and script parts to and from their "#"-separated text form and tests
 * statistics rows against selection modes. Parallel tables indexed by mode give each mode a key, a
 * title and a rule naming the compared cell, the comparison and the value that stands for a
 * missing cell. parseFilterText reads the words in order: letters with sort column, method,
 * selection, stop, and optional coefficients. filterText and filterPartText write the same words
 * back. rowPassesSelection uses the rule table to decide one row.
 */
#include "combs/filter_item.h"

#include <cmath>

#include "base/error.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/text.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {
// Index is the mode number; the order must match kLevelTitles, kRules and the ranges in
// isThresholdMode and isListMode.
constexpr const char* kLevelKeys[kLevelModes] = {
    "LNO", "LMV", "LMP", "LLV", "LLP", "LDV", "LDP", "DMV", "DMP", "DLV", "DLP", "DDV", "DDP", "CMV", "CMP", "CLV",
    "CLP", "CDV", "CDP", "WMV", "WLV", "WDV", "PIM", "PIL", "PIR", "PAM", "PAL", "PAR", "PXM", "PXL", "PXR", "LVA"};
constexpr Str kLevelTitles[kLevelModes] = {
    Str::LevelLNO, Str::LevelLMV, Str::LevelLMP, Str::LevelLLV, Str::LevelLLP, Str::LevelLDV, Str::LevelLDP,
    Str::LevelDMV, Str::LevelDMP, Str::LevelDLV, Str::LevelDLP, Str::LevelDDV, Str::LevelDDP, Str::LevelCMV,
    Str::LevelCMP, Str::LevelCLV, Str::LevelCLP, Str::LevelCDV, Str::LevelCDP, Str::LevelWMV, Str::LevelWLV,
    Str::LevelWDV, Str::LevelPIM, Str::LevelPIL, Str::LevelPIR, Str::LevelPAM, Str::LevelPAL, Str::LevelPAR,
    Str::LevelPXM, Str::LevelPXL, Str::LevelPXR, Str::LevelLVA};
constexpr const char* kStopKeys[kStopModes] = {"SF", "SC", "SZ", "ST", "SV", "SP"};
constexpr Str kStopTitles[kStopModes] = {Str::StopSF, Str::StopSC, Str::StopSZ, Str::StopST, Str::StopSV, Str::StopSP};

// What a mode compares: which cell, as integer or real, and how.
enum class Cell { None, Depth, DepthPct, Deviation, DeviationPct, Count, CountPct, Weight, GapMin, Period, GapMax, Key };
enum class Kind { All, AtLeast, AtMost, OneOf };
// `missing` is what a cell that is not a number ("-") counts as in the threshold modes.
struct ModeRule {
  Cell cell;
  Kind kind;
  bool real;
  long double missing;
};
// Entry i is the rule for mode i. A missing cell counts as 0 for AtLeast, so "-" passes only a
// threshold of 0 or below. AtMost uses 65535, so "-" fails unless the threshold is at least 65535.
// The Weight and Period AtMost rules use 0 instead.
constexpr ModeRule kRules[kLevelModes] = {
    {Cell::None, Kind::All, false, 0},
    {Cell::Depth, Kind::AtLeast, false, 0},       {Cell::DepthPct, Kind::AtLeast, true, 0},
    {Cell::Depth, Kind::AtMost, false, 65535},    {Cell::DepthPct, Kind::AtMost, true, 65535},
    {Cell::Depth, Kind::OneOf, false, 0},         {Cell::DepthPct, Kind::OneOf, true, 0},
    {Cell::Deviation, Kind::AtLeast, false, 0},   {Cell::DeviationPct, Kind::AtLeast, true, 0},
    {Cell::Deviation, Kind::AtMost, false, 65535}, {Cell::DeviationPct, Kind::AtMost, true, 65535},
    {Cell::Deviation, Kind::OneOf, false, 0},     {Cell::DeviationPct, Kind::OneOf, true, 0},
    {Cell::Count, Kind::AtLeast, false, 0},       {Cell::CountPct, Kind::AtLeast, true, 0},
    {Cell::Count, Kind::AtMost, false, 65535},    {Cell::CountPct, Kind::AtMost, true, 65535},
    {Cell::Count, Kind::OneOf, false, 0},         {Cell::CountPct, Kind::OneOf, true, 0},
    {Cell::Weight, Kind::AtLeast, true, 0},       {Cell::Weight, Kind::AtMost, true, 0},
    {Cell::Weight, Kind::OneOf, true, 0},
    {Cell::GapMin, Kind::AtLeast, false, 0},      {Cell::GapMin, Kind::AtMost, false, 65535},
    {Cell::GapMin, Kind::OneOf, false, 0},
    {Cell::Period, Kind::AtLeast, true, 0},       {Cell::Period, Kind::AtMost, true, 0},
    {Cell::Period, Kind::OneOf, true, 0},
    {Cell::GapMax, Kind::AtLeast, false, 0},      {Cell::GapMax, Kind::AtMost, false, 65535},
    {Cell::GapMax, Kind::OneOf, false, 0},
    {Cell::Key, Kind::OneOf, false, 0},
};

// Key and None fall through to Value. Key is compared through row.Key, and None never gets here
// because mode 0 passes every row first.
const std::string& cellOf(const TStatValues& r, Cell c) {
  switch (c) {
    case Cell::Depth: return r.Depth;
    case Cell::DepthPct: return r.DepthPercent;
    case Cell::Deviation: return r.Deviation;
    case Cell::DeviationPct: return r.DeviationPercent;
    case Cell::Count: return r.Count;
    case Cell::CountPct: return r.CountPercent;
    case Cell::Weight: return r.Weight;
    case Cell::GapMin: return r.GapMin;
    case Cell::Period: return r.Period;
    case Cell::GapMax: return r.GapMax;
    default: return r.Value;
  }
}

[[noreturn]] void notANumber(std::string_view text, bool real) {
  throw ConvertError(real ? fmt("'%s' is not a valid floating point value", std::string(text))
                          : fmt("'%s' is not a valid integer value", std::string(text)));
}

// Integers are trimmed before parsing, and both kinds become long double so that integer and real
// cells compare the same way.
std::optional<long double> numberOf(std::string_view text, bool real) {
  if (real) return parseFloat(text);
  const auto v = parseInt64(trimView(text));
  return v ? std::optional<long double>(static_cast<long double>(*v)) : std::nullopt;
}

long double readNumber(std::string_view text, bool real) {
  const auto v = numberOf(text, real);
  if (!v) notANumber(text, real);
  return *v;
}

// Takes the text after the first colon, trimmed: "CMV: 5" gives "5"; a word without a colon gives
// "".
std::string wordAfterColon(std::string_view word) {
  const auto colon = word.find(':');
  return colon == std::string_view::npos ? std::string() : trim(word.substr(colon + 1));
}

// A coefficient of word 5: only digits and "-" are kept, "," and "." become the decimal point.
long double readCoefficient(std::string_view text) {
  std::string t;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '-') t.push_back(c);
    else if (c == ',' || c == '.') t.push_back('.');
  }
  const auto v = parseFloat(t);
  return v ? *v : 0;
}

// E.g. top-down, single select, delete gives "TSD"; bottom-up, multi-select, keep gives "BMF".
std::string letters(bool bottomUp, bool multiSelect, bool keep) {
  return std::string(bottomUp ? "B" : "T") + (multiSelect ? "M" : "S") + (keep ? "F" : "D");
}

std::string methodWord(int method, const std::string& methodText, const std::string& lengths,
                       const TStatList& registry) {
  // An unresolved method writes back the word as read, so an unknown code survives a read and
  // write.
  if (method < 0 || static_cast<std::size_t>(method) >= registry.count()) return methodText;
  return registry.code(static_cast<std::size_t>(method)) + ":" + lengths;
}

// Coefficients never in exponent form: the reader keeps only digits, "-" and the point.
std::string cdlWord(const WeightSettings& w) {
  return formatShortestFixed(static_cast<double>(w.count)) + ":" + formatShortestFixed(static_cast<double>(w.deviation)) +
         ":" + formatShortestFixed(static_cast<double>(w.level)) + ":" + (w.usePercents ? "1" : "0") + ":" +
         (w.useAbsValues ? "1" : "0");
}

// Mode 0, empty text, stop 0 with value 1 gives "#LNO:#SF:1"; the coefficient word is added only
// with the override.
std::string tailWords(int levelMode, const std::string& levelText, int stopMode, int stopValue, bool override,
                      const WeightSettings& cdl) {
  std::string s = "#" + levelModeKey(levelMode) + ":" + levelText + "#" + stopModeKey(stopMode) + ":" +
                  std::to_string(stopValue);
  if (override) s += "#" + cdlWord(cdl);
  return s;
}
}  // namespace

// Out-of-range modes fall back to entry 0 in all four lookups.
std::string levelModeKey(int mode) { return (mode >= 0 && mode < kLevelModes) ? kLevelKeys[mode] : kLevelKeys[0]; }
std::string levelModeTitle(int mode) { return str(kLevelTitles[(mode >= 0 && mode < kLevelModes) ? mode : 0]); }
std::string stopModeKey(int mode) { return (mode >= 0 && mode < kStopModes) ? kStopKeys[mode] : kStopKeys[0]; }
std::string stopModeTitle(int mode) { return str(kStopTitles[(mode >= 0 && mode < kStopModes) ? mode : 0]); }

bool isThresholdMode(int mode) {
  return (mode >= 1 && mode <= 4) || (mode >= 7 && mode <= 10) || (mode >= 13 && mode <= 16) ||
         (mode >= 19 && mode <= 30);
}

bool isListMode(int mode) {
  return mode == 5 || mode == 6 || mode == 11 || mode == 12 || mode == 17 || mode == 18 || mode == 31;
}

TFilterItem parseFilterText(std::string_view text, const TStatList& registry) {
  TFilterItem item;
  // Empty text gives an unused item with default fields.
  if (text.empty()) return item;
  item.Used = true;
  const auto words = split(text, "#");
  const std::string& w1 = words[0];
  // The letters are searched anywhere in word 1, so their order does not matter.
  item.BottomUp = w1.find('B') != std::string::npos;
  item.MultiSelect = w1.find('M') != std::string::npos;
  item.Keep = w1.find('F') != std::string::npos;
  // The sort column is read from the fourth character on and is 1 when absent or unreadable:
  // "TSD1" gives 1.
  item.SortColumn = 1;
  if (w1.size() > 3)
    if (const auto v = parseInt(std::string_view(w1).substr(3))) item.SortColumn = *v;

  if (words.size() > 1) {
    item.MethodText = words[1];
    const auto colon = words[1].find(':');
    const std::string code = words[1].substr(0, colon);
    // LengthText is set only when the code resolves; otherwise only MethodText keeps the word.
    item.Method = registry.indexOfCode(code);
    if (item.Method >= 0) item.LengthText = wordAfterColon(words[1]);
  }
  if (words.size() > 2) {
    // Every key has three letters, so no key is a prefix of another and at most one matches.
    // Without a match the mode stays 0 with empty text.
    for (int m = 0; m < kLevelModes; ++m)
      if (startsWithI(words[2], kLevelKeys[m])) {
        item.LevelMode = m;
        item.LevelText = wordAfterColon(words[2]);
        break;
      }
  }
  if (words.size() > 3) {
    for (int m = 0; m < kStopModes; ++m)
      if (startsWithI(words[3], kStopKeys[m])) {
        item.StopMode = m;
        // An unreadable stop value reads as 1.
        item.StopValue = parseIntOr(wordAfterColon(words[3]), 1);
        break;
      }
  }
  if (words.size() > 4) {
    // Any fifth word turns the override on. Missing sub-fields read as empty text, and a switch is
    // on only for exactly "1".
    item.CdlOverride = true;
    const auto sub = split(words[4], ":");
    auto at = [&](std::size_t i) { return i < sub.size() ? std::string_view(sub[i]) : std::string_view(); };
    item.Cdl.count = readCoefficient(at(0));
    item.Cdl.deviation = readCoefficient(at(1));
    item.Cdl.level = readCoefficient(at(2));
    item.Cdl.usePercents = at(3) == "1";
    item.Cdl.useAbsValues = at(4) == "1";
  }
  return item;
}

// Writes the words in the order parseFilterText reads them, so "TSD1#NUMS:10#CMV:5#SF:1" reads and
// writes back the same.
std::string filterText(const TFilterItem& item, const TStatList& registry) {
  if (!item.Used) return {};
  return letters(item.BottomUp, item.MultiSelect, item.Keep) + std::to_string(item.SortColumn) + "#" +
         methodWord(item.Method, item.MethodText, item.LengthText, registry) +
         tailWords(item.LevelMode, item.LevelText, item.StopMode, item.StopValue, item.CdlOverride, item.Cdl);
}

std::string filterPartText(const TFilterPart& part, const TStatList& registry) {
  if (!part.Used) return {};
  // A part writes its one integer Length and no sort column.
  return letters(part.BottomUp, part.MultiSelect, part.Keep) + "#" +
         methodWord(part.Method, part.MethodText, std::to_string(part.Length), registry) +
         tailWords(part.LevelMode, part.LevelText, part.StopMode, part.StopValue, part.CdlOverride, part.Cdl);
}

std::string filterSetText(const TFilterRec& set, const TStatList& registry) {
  std::string s;
  // Unused parts are skipped wherever they are in the array, and no separator comes before the
  // first used part.
  for (const TFilterPart& p : set) {
    if (!p.Used) continue;
    if (!s.empty()) s += " + ";
    s += filterPartText(p, registry);
  }
  return s;
}

bool rowPassesSelection(int levelMode, std::string_view levelValues, const TStatValues& row) {
  // Both mode 0 and modes outside the table pass every row.
  if (levelMode < 0 || levelMode >= kLevelModes) return true;
  const ModeRule& rule = kRules[levelMode];
  if (rule.kind == Kind::All) return true;
  if (rule.kind == Kind::OneOf) {
    long double cell;
    if (rule.cell == Cell::Key) {
      // The Key mode compares the row's key directly, with no text to parse.
      cell = row.Key;
    } else {
      const std::string& text = cellOf(row, rule.cell);
      const auto v = numberOf(text, rule.real);
      if (!v) notANumber(text, rule.real);
      cell = *v;
    }
    bool any = false;
    // The loop does not stop at a match, so a word that is not a number throws even after an
    // earlier match.
    for (const auto& word : split(levelValues, ",;")) {
      if (readNumber(trimView(word), rule.real) == cell) any = true;
    }
    return any;
  }
  // Threshold modes read the value text as one integer; unreadable text counts as 0. Example: mode
  // 13 with "5" passes a row whose Count is "7" (7 >= 5) and fails a row with "-" (missing is 0).
  const auto threshold = parseInt64(trimView(levelValues));
  const long double v = threshold ? static_cast<long double>(*threshold) : 0;
  const auto cell = numberOf(cellOf(row, rule.cell), rule.real);
  const long double c = cell ? *cell : rule.missing;
  return rule.kind == Kind::AtLeast ? c >= v : c <= v;
}

}  // namespace tombaro
