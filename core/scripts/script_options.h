#pragma once
// The options of a script line: how its start list is built, what is done when the filters leave
// more than one combination, and two stake flags. They are held in the line as a text
// ("EXCL:10#FIRST#CLR#NEX"), shown in the script list as a display text and put into stake
// comments as a short text.

#include <cstdint>
#include <string>
#include <string_view>

namespace tombaro {

// Start kinds: the full list, the list without the last N draws, the current list.
enum ScriptStartKind : std::uint8_t { kStartFull = 0, kStartExclude = 1, kStartCurrent = 2 };
inline constexpr int kStartKinds = 3;

// Result modes, what to do with more than one combination left.
enum ScriptResultMode : std::uint8_t {
  kResultRandom = 0,
  kResultFirst,
  kResultLast,
  kResultAll,
  kResultSystemAll,
  kResultSystemCombs,
  kResultStop,
  kResultSkip,
  kResultNone,
};
inline constexpr int kResultModes = 9;

struct ScriptLineOptions {
  std::int32_t drawsExclude = 0;  // N; kept as read, the runner acts on N > 0 only
  std::uint8_t startKind = kStartFull;
  std::uint8_t resultMode = kResultRandom;
  bool clearStakes = false;  // empty the stakes file before the line runs
  bool newOnly = false;      // skip a stake the stakes file already holds

  bool operator==(const ScriptLineOptions&) const = default;
};

// Tokens of the options text ("FULL", "RAND", ...); "# ERROR #" outside the tables.
std::string startKindToken(int kind);
std::string resultModeToken(int mode);
// The line dialog's items and the short texts of the display text; "# ERROR #" outside the tables.
std::string startKindItem(int kind);
std::string startKindShort(int kind);  // "Исключить %d тиражей" for kind 1
std::string resultModeItem(int mode);
std::string resultModeShort(int mode);

// Reads an options text. Words are split at "#" (runs of "#" count as one) and trimmed. The first
// word gives the start kind when it begins with a start token (letter case ignored, else the full
// list) and N after its ":" (0 when missing or not a number); the second the result mode when it
// is a result token (else random); every further "CLR" or "NEX" sets its flag. Never fails.
ScriptLineOptions parseScriptOptions(std::string_view text);

// "EXCL:10#FIRST#CLR#NEX": N for every start kind, the flags in this order.
std::string writeScriptOptions(const ScriptLineOptions& options);
// "EXCL:10#FIRST#NEX": N only for start kind 1, no clear flag (stake comments).
std::string shortScriptOptions(const ScriptLineOptions& options);
// "Исключить 10 тиражей; Первая; Удалить ставки; Только новые ставки" (the options column).
std::string displayScriptOptions(const ScriptLineOptions& options);

}  // namespace tombaro
