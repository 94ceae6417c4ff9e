/*
 * Maps one script line to the line dialog's values and back. The check walks the comment, then
 * each filter, and stops at the first text that cannot be saved.
 */
#include "scripts/script_form.h"

#include <algorithm>

#include "base/strings.h"
#include "scripts/script_line.h"

namespace tombaro {

ScriptLineForm scriptLineForm(std::string_view line, std::int32_t drawsExcludeBox) {
  ScriptLineForm form;
  form.options.drawsExclude = std::clamp(drawsExcludeBox, 0, kMaxDrawsExclude);
  if (isSeparatorLine(line)) return form;
  ScriptLineFields fields = readScriptLine(line);
  form.comment = std::move(fields.comment);
  // Parsing replaces every option, the count from the combination tab too. A line's own count
  // therefore wins, and is then raised to 0 if negative.
  form.options = parseScriptOptions(fields.options);
  form.options.drawsExclude = std::max(form.options.drawsExclude, 0);
  form.filters = std::move(fields.filters);
  return form;
}

std::string scriptLineOf(const ScriptLineForm& form) {
  ScriptLineFields fields;
  fields.options = writeScriptOptions(form.options);
  fields.filters = form.filters;
  fields.comment = form.comment;
  return composeScriptLine(fields);
}

std::optional<ScriptFormRefusal> checkScriptLineForm(const ScriptLineForm& form) {
  if (auto message = scriptFieldRefusal(form.comment, str(Str::ScriptColComments))) return ScriptFormRefusal{0, *message};
  for (int i = 0; i < kFiltersPerLine; ++i)
    if (auto message = scriptFieldRefusal(form.filters[i], scriptColumnCaption(2 + i)))
      return ScriptFormRefusal{i + 1, *message};
  return std::nullopt;
}

}  // namespace tombaro
