/*
 * Maps script line options between their stored text and three renderings. Each start kind and
 * result mode indexes parallel tables (token, dialog item, short text) in enum order, and an
 * out-of-range value gives the error text. parseScriptOptions reads the stored text; the write,
 * short and display functions each render parsed options.
 */
#include "scripts/script_options.h"

#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

namespace {
// Indexed by the enum values (0 FULL, 1 EXCL, 2 CURR; results from RAND to NONE), so a new kind or
// mode needs a row in every parallel table, in the same position.
constexpr const char* kStartTokens[kStartKinds] = {"FULL", "EXCL", "CURR"};
constexpr Str kStartItems[kStartKinds] = {Str::ScriptStartFullItem, Str::ScriptStartExclItem,
                                          Str::ScriptStartCurrItem};
constexpr Str kStartShorts[kStartKinds] = {Str::ScriptStartFullShort, Str::ScriptStartExclShort,
                                           Str::ScriptStartCurrShort};
constexpr const char* kResultTokens[kResultModes] = {"RAND", "FIRST", "LAST", "ALL", "SYSA",
                                                     "SYSC", "STOP", "SKIP", "NONE"};
constexpr Str kResultItems[kResultModes] = {
    Str::ScriptResultRandItem, Str::ScriptResultFirstItem, Str::ScriptResultLastItem,
    Str::ScriptResultAllItem,  Str::ScriptResultSysaItem,  Str::ScriptResultSyscItem,
    Str::ScriptResultStopItem, Str::ScriptResultSkipItem,  Str::ScriptResultNoneItem};
constexpr Str kResultShorts[kResultModes] = {
    Str::ScriptResultRandShort, Str::ScriptResultFirstShort, Str::ScriptResultLastShort,
    Str::ScriptResultAllShort,  Str::ScriptResultSysaShort,  Str::ScriptResultSyscShort,
    Str::ScriptResultStopShort, Str::ScriptResultSkipShort,  Str::ScriptResultNoneShort};
constexpr const char* kClearToken = "CLR";
constexpr const char* kNewOnlyToken = "NEX";

// An index outside the table, such as startKind 7, gives the error text instead of reading past
// the array.
template <std::size_t N>
std::string tokenOf(const char* const (&tokens)[N], int i) {
  return i >= 0 && i < static_cast<int>(N) ? tokens[i] : str(Str::ScriptOptionsError);
}

template <std::size_t N>
std::string textOf(const Str (&texts)[N], int i) {
  return i >= 0 && i < static_cast<int>(N) ? str(texts[i]) : str(Str::ScriptOptionsError);
}

}  // namespace

std::string startKindToken(int kind) { return tokenOf(kStartTokens, kind); }
std::string resultModeToken(int mode) { return tokenOf(kResultTokens, mode); }
std::string startKindItem(int kind) { return textOf(kStartItems, kind); }
std::string startKindShort(int kind) { return textOf(kStartShorts, kind); }
std::string resultModeItem(int mode) { return textOf(kResultItems, mode); }
std::string resultModeShort(int mode) { return textOf(kResultShorts, mode); }

ScriptLineOptions parseScriptOptions(std::string_view text) {
  ScriptLineOptions o;
  const auto words = trimmedWords(text, '#');
  if (words.empty()) return o;
  // A prefix test with no break: "EXCLUDE:5" still gives kind 1. None of the three tokens is a
  // prefix of another, so at most one matches.
  for (int k = 0; k < kStartKinds; ++k)
    if (startsWithI(words[0], kStartTokens[k])) o.startKind = static_cast<std::uint8_t>(k);
  // N is read after a colon for any kind, so "CURR:5" keeps 5; "EXCL:x" or plain "EXCL" give 0.
  if (const auto colon = words[0].find(':'); colon != std::string_view::npos)
    o.drawsExclude = parseIntOr(trimView(words[0].substr(colon + 1)), 0);
  // Unlike the start kind, the result token must match the whole word: "FIRSTX" leaves the mode at
  // random.
  if (words.size() > 1)
    for (int m = 0; m < kResultModes; ++m)
      if (iequalsAscii(words[1], kResultTokens[m])) o.resultMode = static_cast<std::uint8_t>(m);
  // Flags may come in any order from the third word on; unknown words are skipped and a repeat
  // changes nothing.
  for (std::size_t i = 2; i < words.size(); ++i) {
    if (iequalsAscii(words[i], kClearToken)) o.clearStakes = true;
    if (iequalsAscii(words[i], kNewOnlyToken)) o.newOnly = true;
  }
  return o;
}

std::string writeScriptOptions(const ScriptLineOptions& o) {
  std::string s = startKindToken(o.startKind) + ":" + std::to_string(o.drawsExclude) + "#" +
                  resultModeToken(o.resultMode);
  if (o.clearStakes) s += std::string("#") + kClearToken;
  if (o.newOnly) s += std::string("#") + kNewOnlyToken;
  return s;
}

std::string shortScriptOptions(const ScriptLineOptions& o) {
  std::string s = startKindToken(o.startKind);
  // For any other kind N is left out: the full list with N 3 and mode random gives "FULL#RAND".
  if (o.startKind == kStartExclude) s += ":" + std::to_string(o.drawsExclude);
  s += "#" + resultModeToken(o.resultMode);
  if (o.newOnly) s += std::string("#") + kNewOnlyToken;
  return s;
}

std::string displayScriptOptions(const ScriptLineOptions& o) {
  // The kind's short text has "%d" replaced by N; a text without "%d" is unchanged.
  std::string s = replaceAll(startKindShort(o.startKind), "%d", std::to_string(o.drawsExclude));
  s += "; " + resultModeShort(o.resultMode);
  if (o.clearStakes) s += "; " + str(Str::ScriptClearStakesShort);
  s += "; " + str(o.newOnly ? Str::ScriptNewOnlyShort : Str::ScriptAllStakesShort);
  return s;
}

}  // namespace tombaro
