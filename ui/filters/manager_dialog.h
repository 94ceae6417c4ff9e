#pragma once
// "Менеджер избранных методов расчета статистики" (TFormManager): the methods by group with their
// favourite marks and titles, the buttons that change them, import and export of names files and
// the three display options. OK stores everything in the registry and saves the names file.

#include <QDialog>
#include <filesystem>
#include <functional>

#include "base/host.h"
#include "stats/favourites_editor.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tombaro {
class TStatList;
}

namespace tombaro::ui {

class ManagerDialog : public QDialog {
  Q_OBJECT
 public:
  // `describe` opens the description of an entry ("Описание").
  ManagerDialog(TStatList& registry, std::filesystem::path namesFile, Host& host,
                std::function<void(std::size_t entry)> describe, QWidget* parent = nullptr);

  const FavouritesDraft& draft() const { return draft_; }
  QTreeWidget* tree() const { return tree_; }
  QLabel* total() const { return total_; }
  QPushButton* button(const char* objectName) const;
  QCheckBox* ordered() const { return ordered_; }
  QCheckBox* showGroupName() const { return showGroupName_; }
  QCheckBox* showMethodFlags() const { return showMethodFlags_; }
  // The tree's item of a registry entry.
  QTreeWidgetItem* entryItem(std::size_t entry) const;

  void accept() override;

 private:
  void buildTree();
  void showEntry(QTreeWidgetItem* item);
  void showEntries();
  void itemClicked(QTreeWidgetItem* item);
  int currentEntry() const;   // -1 for a group node or none
  int currentGroup() const;   // -1 when nothing is selected
  void markAllEntries(bool mark);
  void markCurrentGroup(bool mark);
  void rename();
  void restore();
  void describe();
  void importNames();
  void exportNames();

  TStatList& registry_;
  std::filesystem::path namesFile_;
  Host& host_;
  std::function<void(std::size_t)> describe_;
  FavouritesDraft draft_;
  QTreeWidget* tree_ = nullptr;
  QLabel* total_ = nullptr;
  QCheckBox* ordered_ = nullptr;
  QCheckBox* showGroupName_ = nullptr;
  QCheckBox* showMethodFlags_ = nullptr;
};

}  // namespace tombaro::ui
