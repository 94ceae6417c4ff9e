#pragma once
// The program's regular table rules, in list order, and the rules file they are kept in. While
// the tab "Регуляры" is hidden no rules are held and the file is neither read nor written
// (table_commands.h); every change of the rules raises TablesChanged.

#include <filesystem>
#include <vector>

#include "base/notifier.h"
#include "base/user_file.h"
#include "tables/table_record.h"

namespace tombaro {

class Tables {
 public:
  explicit Tables(std::filesystem::path file) : file_(std::move(file)) {}

  // "Tombaro_6r49.ltb" of the data folder, kept by the rules of a user's file.
  const std::filesystem::path& file() const { return file_.path(); }
  UserFile& userFile() { return file_; }

  // The tab shows the rules (layout key TabTables); hidden, the rules are dropped.
  bool shown() const { return shown_; }
  void setShown(bool shown);

  const std::vector<RegularTableRecord>& rules() const { return rules_; }
  std::vector<RegularTableRecord>& rules() { return rules_; }
  int size() const { return static_cast<int>(rules_.size()); }
  // Throws Error "Запись со индексом %d в файле данных не найдена!" for an index outside.
  RegularTableRecord& at(int index);
  const RegularTableRecord& at(int index) const;
  // Deletes the rule at the index (later rules move up); throws as at().
  void remove(int index);

  // The last load did not read the whole file: the next save moves that file aside first.
  bool loadFailed() const { return file_.failedToLoad(); }

  ChangeSource changes;
  void refreshList() const { changes.raise(TablesChanged{}); }

 private:
  void checkIndex(int index) const;

  UserFile file_;
  std::vector<RegularTableRecord> rules_;
  bool shown_ = true;
};

}  // namespace tombaro
