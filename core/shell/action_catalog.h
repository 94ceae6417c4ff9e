#pragma once
// Every user command of the main window with its caption, hint and shortcut, and the main menu
// that groups them. The windowed program builds one action object per entry; the areas of the
// program attach their availability tests and their work to the actions by name.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tombaro {

enum class Str : std::uint16_t;  // base/strings.h

enum class ActionKind {
  Command,  // plain command
  Toggle,   // a check mark shows a setting
  Radio,    // one of a group of exclusive choices
};

struct ActionInfo {
  const char* name;           // "DrawsAdd"
  Str caption;
  std::optional<Str> hint;    // shown in the message panel and as a tool tip
  const char* shortcut = "";  // portable key text: "Ctrl+F4", "Alt+F4", "F1"
  ActionKind kind = ActionKind::Command;
  const char* radioGroup = "";  // the choices that exclude each other share a group name
};

// In the order the program lists them.
const std::vector<ActionInfo>& actionCatalog();
// nullptr when no action has the name.
const ActionInfo* findAction(std::string_view name);

// One item of a menu: an action, a separator, a sub-menu or the place of the language choices.
struct MenuItem {
  enum class Kind { Action, Separator, Submenu, Languages };
  Kind kind = Kind::Action;
  const char* action = "";            // for Kind::Action
  Str caption{};                      // for Kind::Submenu
  const char* objectName = "";        // for Kind::Submenu
  std::vector<MenuItem> items;        // for Kind::Submenu
};

struct MenuGroup {
  const char* objectName;  // "mnFile"
  Str caption;
  std::vector<MenuItem> items;
};

// The main menu, left to right.
const std::vector<MenuGroup>& mainMenu();

// The actions that sit on a tab's own buttons and context menus rather than in the main menu.
const std::vector<const char*>& tabOnlyActions();

}  // namespace tombaro
