/*
 * Converts script lines between their stored text, their nine fields and the view the script list
 * shows. readScriptLine splits a line into fields and composeScriptLine writes them back.
 * viewScriptLine builds on readScriptLine: it parses the options, rewrites each filter through the
 * stat registry, and scriptRowCells then lays that view out in column order.
 */
#include "scripts/script_line.h"

#include "base/codec.h"
#include "base/strings.h"
#include "base/text.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {
// The limit passed to the word split, so at most this many fields are read from a line.
constexpr int kFieldCount = 2 + kFiltersPerLine;  // options, filters, comment
}  // namespace

std::string scriptColumnCaption(int column) {
  if (column == 0) return str(Str::ScriptColComments);
  if (column == 1) return str(Str::ScriptColOptions);
  return strf(Str::ScriptColFilter, column - 1);
}

bool isSeparatorLine(std::string_view line) { return trimView(line).empty(); }

ScriptLineFields readScriptLine(std::string_view line) {
  ScriptLineFields f;
  // Word 0 is the options, words 1..kFiltersPerLine the filters and the last word the comment; a
  // line with three words leaves the later filters and the comment empty.
  const auto fields = trimmedWords(line, '|', kFieldCount);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i == 0) f.options = fields[i];
    else if (i <= kFiltersPerLine) f.filters[i - 1] = fields[i];
    else f.comment = fields[i];
  }
  return f;
}

std::string composeScriptLine(const ScriptLineFields& fields) {
  // A blank field is written as a blank: "||" would be one separator and shift the fields after it.
  const auto field = [](std::string_view text) {
    text = trimView(text);
    return text.empty() ? std::string_view(" ") : text;
  };
  std::string line = std::string(field(fields.options)) + "|";
  for (const std::string& filter : fields.filters) {
    line += field(filter);
    line += '|';
  }
  // A blank comment leaves the line ending in "|": options "FULL:0#RAND" with all filters blank
  // give "FULL:0#RAND| | | | | | | |".
  line += trimView(fields.comment);
  return line;
}

std::string canonicalFilterText(std::string_view field, const TStatList& registry) {
  // Parses the trimmed field and formats the item back, so the list shows the text the parsed item
  // formats to rather than what was typed.
  return filterText(parseFilterText(trimView(field), registry), registry);
}

ScriptLineView viewScriptLine(std::string_view line, const TStatList& registry) {
  ScriptLineView v;
  // A separator keeps the default view, with separator true and every field empty, which
  // scriptRowCells turns into empty cells.
  if (isSeparatorLine(line)) return v;
  const ScriptLineFields fields = readScriptLine(line);
  v.separator = false;
  v.options = parseScriptOptions(fields.options);
  for (int i = 0; i < kFiltersPerLine; ++i) v.filters[i] = canonicalFilterText(fields.filters[i], registry);
  v.comment = fields.comment;
  return v;
}

std::array<std::string, kScriptColumns> scriptRowCells(const ScriptLineView& view) {
  std::array<std::string, kScriptColumns> cells;
  if (view.separator) return cells;
  cells[0] = view.comment;
  cells[1] = displayScriptOptions(view.options);
  for (int i = 0; i < kFiltersPerLine; ++i) cells[2 + i] = view.filters[i];
  return cells;
}

std::optional<std::string> scriptFieldRefusal(std::string_view text, std::string_view fieldName) {
  // The separator and line-break check comes first, so a text failing both checks reports only
  // that one; the second message lists the characters that have no Windows-1251 form.
  if (text.find_first_of("|\r\n") != std::string_view::npos) return strf(Str::ScriptFieldSeparator, fieldName);
  if (const std::string missing = charactersWithoutCp1251(text); !missing.empty())
    return strf(Str::ScriptFieldNotAnsi, fieldName, missing);
  return std::nullopt;
}

}  // namespace tombaro
