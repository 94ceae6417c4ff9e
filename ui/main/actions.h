#pragma once
// The main window's commands: one QAction per entry of the action catalogue, each with its
// availability test and its work. The areas of the program attach both by the action's name:
//
//   window.actions().setHandlers("DrawsAdd", {
//       .enabled = [&] { return archiveLoaded(); },
//       .execute = [&] { addDraw(); }});
//
// Every action is disabled while the host is busy; an action without handlers stays disabled.
// Availability is brought up to date after every user input, every command and every change of
// the busy state, and before a menu opens.

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/host.h"
#include "shell/action_catalog.h"

class QAction;
class QActionGroup;
class QWidget;

namespace tombaro::ui {

struct ActionHandlers {
  std::function<bool()> enabled = {};  // besides "not busy"; none: always when not busy
  std::function<void()> execute = {};
  std::function<bool()> checked = {};  // for toggles and radio choices
  bool whileBusy = false;  // available while the host is busy too (stopping the long operation)
};

class ActionRegistry : public QObject {
  Q_OBJECT
 public:
  // Creates the catalogue's actions as children of the window (so their shortcuts work in it).
  ActionRegistry(Host& host, QWidget* window);

  // nullptr when no action has the name.
  QAction* action(std::string_view name) const;
  // Throws std::out_of_range for an unknown name.
  void setHandlers(std::string_view name, ActionHandlers handlers);
  // An action that is not in the catalogue (the language choices); captions are the caller's.
  QAction* addAction(const std::string& name, const QString& caption, ActionKind kind, const std::string& radioGroup,
                     ActionHandlers handlers);

  // Sets every action's enabled (and checked) state now.
  void updateAll();
  // Asks for updateAll once the pending events are handled.
  void scheduleUpdate();
  // Captions, hints and shortcuts of the catalogue's actions from the string table.
  void retranslate();
  std::vector<QAction*> actions() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    std::string name;
    const ActionInfo* info;  // nullptr for actions outside the catalogue
    QAction* action;
    ActionHandlers handlers;
    QString shortcut;        // the key as the catalogue gives it
  };
  Entry& add(const std::string& name, const ActionInfo* info, QAction* action, ActionKind kind,
             const std::string& radioGroup);
  void trigger(std::size_t index);
  void assignSharedShortcuts();

  Host& host_;
  QWidget* window_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
  std::unordered_map<std::string, QActionGroup*> radioGroups_;
  bool updatePending_ = false;
};

}  // namespace tombaro::ui
