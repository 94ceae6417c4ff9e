/*
 * Keeps the current script's lines in a vector. Every indexed read, write, removal and swap passes
 * one bounds check first, so a bad row throws Error with the index instead of reaching outside the
 * vector.
 */
#include "scripts/script.h"

#include <utility>

#include "base/error.h"
#include "base/strings.h"
#include "scripts/script_line.h"

namespace tombaro {

void Script::checkIndex(int index) const {
  if (index < 0 || index >= size()) throw Error(strf(Str::ScriptRecordNotFound, index));
}

const std::string& Script::line(int index) const {
  checkIndex(index);
  return lines_[static_cast<std::size_t>(index)];
}

void Script::put(int index, std::string text) {
  checkIndex(index);
  lines_[static_cast<std::size_t>(index)] = std::move(text);
}

int Script::append(std::string text) {
  lines_.push_back(std::move(text));
  return size() - 1;
}

void Script::assign(ScriptText lines) { lines_ = std::move(lines); }

// Onto an empty script the incoming lines are taken whole, even when there are none. Otherwise an
// empty list adds nothing, not even the joining empty line.
void Script::appendScript(ScriptText lines) {
  if (lines_.empty()) {
    lines_ = std::move(lines);
    return;
  }
  if (lines.empty()) return;
  if (!isSeparatorLine(lines_.back())) lines_.emplace_back();
  for (std::string& line : lines) lines_.push_back(std::move(line));
}

void Script::remove(int index) {
  checkIndex(index);
  lines_.erase(lines_.begin() + index);
}

void Script::swap(int a, int b) {
  checkIndex(a);
  checkIndex(b);
  std::swap(lines_[static_cast<std::size_t>(a)], lines_[static_cast<std::size_t>(b)]);
}

}  // namespace tombaro
