#pragma once
// RatingsToScript: rows of the rating become lines of the current script. A script stake's
// comment is "NN.VVV: <line comment> @ <options> + <filter> + ...", so the part after the first
// "@" gives the line back and the part before it becomes the new line's comment. The filters'
// texts in a stake comment leave out their sort column, so a line made again from a row sorts by
// column 1; the text is kept as it is (stored rating comments depend on it).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/host.h"
#include "scripts/script.h"

namespace tombaro {

// The script line a rating comment makes, or nullopt when it makes none: its options field is
// blank or all seven filter fields are.
std::optional<std::string> ratingScriptLine(std::string_view comment);

// "Генерация новых строк в сценарии...": the comments in order, each line appended to the script
// (and saved) or refused with "Строку\r\r%s\r\rневозможно добавить в сценарий!". Per comment the
// new line's index, nullopt when refused.
std::vector<std::optional<int>> ratingsToScript(Host& host, Script& script, std::span<const std::string> comments);

}  // namespace tombaro
