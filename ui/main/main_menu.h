#pragma once
// The main menu built from the catalogue's menu groups, bound to the registry's actions.

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "shell/action_catalog.h"

class QMenu;
class QMenuBar;

namespace tombaro::ui {

class ActionRegistry;

class MainMenu {
 public:
  MainMenu(QMenuBar* bar, ActionRegistry& actions);

  // By object name: "mnFile", "mnSystems", "mnAutoDownload", "mnLanguage", ...
  QMenu* menu(const std::string& objectName) const;
  // Where the language choices go.
  QMenu* languageMenu() const { return menu("mnLanguage"); }
  void retranslate();

 private:
  void fill(QMenu* menu, const std::vector<MenuItem>& items);
  void remember(QMenu* menu, const std::string& objectName, Str caption);

  ActionRegistry& actions_;
  std::map<std::string, QMenu*> menus_;
  std::vector<std::pair<QMenu*, Str>> captions_;
};

}  // namespace tombaro::ui
