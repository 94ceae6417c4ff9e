#pragma once
// The line dialog ("Элемент сценария") as values: what its controls show for a line, the line its
// OK composes, and the one check it makes (texts a line field cannot hold).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "combs/filter_item.h"
#include "scripts/script_options.h"

namespace tombaro {

struct ScriptLineForm {
  std::string comment;                                // "Комментарии:"
  ScriptLineOptions options;                          // the group " Опции "
  std::array<std::string, kFiltersPerLine> filters;   // "Фильтр 1:" .. "Фильтр 7:"
};

// The count field's range.
inline constexpr std::int32_t kMaxDrawsExclude = 2147483647;

// The controls for a line. The count first takes the combination tab's "exclude the last draws"
// value; a line (not a separator) then fills every control, the count too (a negative count shows
// as 0, the field's least value). For an empty line the lists keep their first items, the boxes
// are cleared and the texts empty.
ScriptLineForm scriptLineForm(std::string_view line, std::int32_t drawsExcludeBox);

// The line of the form: the options in their written form, the filter texts and the comment as the
// fields hold them, trimmed.
std::string scriptLineOf(const ScriptLineForm& form);

// The field (0 the comment, 1..7 the filters) that holds a "|", a line break or a character
// without a Windows-1251 form, with the message; nullopt when every field can be saved.
struct ScriptFormRefusal {
  int field = 0;
  std::string message;
};
std::optional<ScriptFormRefusal> checkScriptLineForm(const ScriptLineForm& form);

}  // namespace tombaro
