/*
 * Builds the menu bar from the catalogue's menu groups, adding the registry's actions by name and
 * descending into submenus. Each menu and submenu is recorded by object name for lookup, and with
 * its caption key so retranslate can retitle all of them. Titles stay empty until retranslate runs
 * at the end of the constructor.
 */
#include "main/main_menu.h"

#include <QMenu>
#include <QMenuBar>

#include "base/strings.h"
#include "main/actions.h"
#include "qt_host.h"

namespace tombaro::ui {

MainMenu::MainMenu(QMenuBar* bar, ActionRegistry& actions) : actions_(actions) {
  bar->setObjectName("MainMenu");
  for (const MenuGroup& group : mainMenu()) {
    QMenu* menu = bar->addMenu(QString());
    remember(menu, group.objectName, group.caption);
    fill(menu, group.items);
  }
  retranslate();
}

void MainMenu::fill(QMenu* menu, const std::vector<MenuItem>& items) {
  // Availability is brought up to date before a menu opens.
  QObject::connect(menu, &QMenu::aboutToShow, &actions_, [this] { actions_.updateAll(); });
  for (const MenuItem& item : items) {
    switch (item.kind) {
      case MenuItem::Kind::Action:
        menu->addAction(actions_.action(item.action));
        break;
      case MenuItem::Kind::Separator:
        menu->addSeparator();
        break;
      case MenuItem::Kind::Submenu:
      // Language items are built like submenus, from their own item lists.
      case MenuItem::Kind::Languages: {
        QMenu* sub = menu->addMenu(QString());
        remember(sub, item.objectName, item.caption);
        fill(sub, item.items);
        break;
      }
    }
  }
}

void MainMenu::remember(QMenu* menu, const std::string& objectName, Str caption) {
  menu->setObjectName(QString::fromStdString(objectName));
  // A repeated object name replaces the earlier menu in the lookup, while both stay in captions_
  // and are retitled.
  menus_[objectName] = menu;
  captions_.emplace_back(menu, caption);
}

QMenu* MainMenu::menu(const std::string& objectName) const {
  const auto it = menus_.find(objectName);
  return it == menus_.end() ? nullptr : it->second;
}

void MainMenu::retranslate() {
  for (const auto& [menu, caption] : captions_) menu->setTitle(qs(str(caption)));
}

}  // namespace tombaro::ui
