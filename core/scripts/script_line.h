#pragma once
// One line of a script as text: "OPTIONS|FILTER1|...|FILTER7|COMMENT". A line that is empty or
// holds only blanks is a separator. Fields are found the way words are: runs of "|" count as one
// separator and each field is trimmed, which is why an empty filter slot is written as a blank.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "combs/filter_item.h"
#include "scripts/script_options.h"

namespace tombaro {

class TStatList;

// The script list's columns: comment, options, filters 1..7.
inline constexpr int kScriptColumns = 2 + kFiltersPerLine;
std::string scriptColumnCaption(int column);

bool isSeparatorLine(std::string_view line);

// The nine fields of a line as read (trimmed; missing fields empty; fields after the ninth
// ignored).
struct ScriptLineFields {
  std::string options;
  std::array<std::string, kFiltersPerLine> filters;
  std::string comment;
};
ScriptLineFields readScriptLine(std::string_view line);

// The options, "|", each filter followed by "|" (each trimmed, " " when blank), then the
// trimmed comment when it is not blank.
std::string composeScriptLine(const ScriptLineFields& fields);

// A line as the list and the command line show it: the options as read and each filter in its
// canonical text (the text its item formats to; empty for an empty slot).
struct ScriptLineView {
  bool separator = true;
  ScriptLineOptions options;
  std::array<std::string, kFiltersPerLine> filters;
  std::string comment;
};
ScriptLineView viewScriptLine(std::string_view line, const TStatList& registry);
// The cells of the list row in column order; all empty for a separator.
std::array<std::string, kScriptColumns> scriptRowCells(const ScriptLineView& view);
// A filter field's canonical text.
std::string canonicalFilterText(std::string_view field, const TStatList& registry);

// Why a text cannot stand in a field of a line (nullopt when it can): a "|" or a line break would
// split it when read back, a character without a Windows-1251 form would be saved as "?".
// `fieldName` names the field in the message.
std::optional<std::string> scriptFieldRefusal(std::string_view text, std::string_view fieldName);

}  // namespace tombaro
