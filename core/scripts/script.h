#pragma once
// The current script: its lines as text, kept exactly as read, in execution order. It knows its
// file ("Tombaro_6r49.lss" of the data folder) and the notifier its changes go through; the
// operations that save and show texts are in script_commands.h.

#include <filesystem>
#include <string>

#include "base/notifier.h"
#include "base/user_file.h"
#include "scripts/script_file.h"

namespace tombaro {

class Script {
 public:
  explicit Script(std::filesystem::path file = {}) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_.path(); }
  // The script's own file, read and saved by the rules of every user file.
  UserFile& storage() { return file_; }

  const ScriptText& lines() const { return lines_; }
  int size() const { return static_cast<int>(lines_.size()); }
  bool empty() const { return lines_.empty(); }
  // Both throw Error "Запись со индексом %d в файле данных не найдена!" for an index outside.
  const std::string& line(int index) const;
  void put(int index, std::string text);
  // The new line's index.
  int append(std::string text);
  void assign(ScriptText lines);
  // Adds the lines of another script at the end: a separator first when there are lines to add
  // and the last line here is not a separator. Onto an empty script the lines simply replace it.
  void appendScript(ScriptText lines);
  // Throw for an index outside, like line().
  void remove(int index);
  void swap(int a, int b);
  void clear() { lines_.clear(); }

  // The script's commands raise ScriptChanged through it when the list must show the script again
  // (row count and the "Строк: %d" panel).
  ChangeSource changes;

 private:
  void checkIndex(int index) const;

  UserFile file_;
  ScriptText lines_;
};

}  // namespace tombaro
