/*
 * Turns rating comments back into script lines. ratingScriptLine splits a comment at its first
 * "@", turns " + " separators into "|" fields, pads the fields and parses the result to reject
 * lines without options or filters. ratingsToScript does this for each comment under a busy
 * indicator, appends each accepted line and returns one result per comment.
 */
#include "shell/ratings_to_script.h"

#include <algorithm>

#include "base/strings.h"
#include "base/text.h"
#include "scripts/script_commands.h"
#include "scripts/script_line.h"

namespace tombaro {

namespace {
constexpr std::size_t kLineFields = 1 + kFiltersPerLine;  // options and the seven filters
}  // namespace

std::optional<std::string> ratingScriptLine(std::string_view comment) {
  std::string lineComment;
  std::string body(trimView(comment));
  // Without an "@", the whole trimmed comment is the body and the new line gets an empty comment.
  if (const auto at = comment.find('@'); at != std::string_view::npos) {
    lineComment = trim(comment.substr(0, at));
    body = trim(comment.substr(at + 1));
  }
  body = replaceAll(std::move(body), " + ", "|");
  while (trimmedWords(body, '|').size() < kLineFields) body += "| ";
  std::string line = body + "|" + lineComment;
  const ScriptLineFields fields = readScriptLine(line);
  const bool someFilter = std::any_of(fields.filters.begin(), fields.filters.end(),
                                      [](const std::string& f) { return !trimView(f).empty(); });
  if (trimView(fields.options).empty() || !someFilter) return std::nullopt;
  return line;
}

std::vector<std::optional<int>> ratingsToScript(Host& host, Script& script, std::span<const std::string> comments) {
  std::vector<std::optional<int>> added;
  BusyScope busy(host, str(Str::RatingsToScriptRunning));
  for (const std::string& comment : comments) {
    const auto line = ratingScriptLine(comment);
    // A refused comment still gets a nullopt entry, which keeps the results aligned with the
    // comments.
    if (!line) {
      host.error(strf(Str::RatingLineRefused, comment));
      added.push_back(std::nullopt);
      continue;
    }
    const ScriptChange change = appendScriptLine(host, script, *line);
    // A negative row from appendScriptLine also counts as refused, but no error is shown here.
    added.push_back(change.row >= 0 ? std::optional<int>(change.row) : std::nullopt);
  }
  return added;
}

}  // namespace tombaro
