/*
 * Catches the shortcut keys of the given commands on a list and runs those commands itself. The
 * constructor parses each command's catalog shortcut once, and the filter matches every
 * ShortcutOverride and KeyPress against those keys. Accepting the override makes Qt deliver the
 * key to the list as a key press. There the registry's actions are updated and the command's
 * action is triggered if it is enabled. The filter is the list's QObject child, so it is deleted
 * together with the list.
 */
#include "widgets/list_keys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <string>
#include <vector>

#include "main/actions.h"
#include "shell/action_catalog.h"

namespace tombaro::ui {

namespace {
class ListKeys : public QObject {
 public:
  ListKeys(QAbstractItemView* list, ActionRegistry& actions, std::initializer_list<const char*> commands)
      : QObject(list), actions_(actions) {
    // Commands not found in the catalog, or whose shortcut string is empty, get no key.
    for (const char* name : commands)
      if (const ActionInfo* info = findAction(name); info && *info->shortcut)
        keys_.push_back({name, QKeySequence(QString::fromLatin1(info->shortcut), QKeySequence::PortableText)});
    list->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
      return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const std::string* command = commandOf(QKeySequence(key->keyCombination()));
    if (!command) return QObject::eventFilter(watched, event);
    // Taking the override makes the key come to the list as a key press instead of going to
    // another list's command; the list's command runs when it is available, else nothing does.
    key->accept();
    if (event->type() == QEvent::KeyPress) {
      // States are updated first so that the isEnabled check below sees them as they are now.
      actions_.updateAll();
      if (QAction* action = actions_.action(*command); action && action->isEnabled()) action->trigger();
    }
    return true;
  }

 private:
  struct Key {
    std::string command;
    QKeySequence sequence;
  };
  const std::string* commandOf(const QKeySequence& pressed) const {
    for (const Key& k : keys_)
      if (k.sequence == pressed) return &k.command;
    return nullptr;
  }

  ActionRegistry& actions_;
  std::vector<Key> keys_;
};
}  // namespace

void ownListKeys(QAbstractItemView* list, ActionRegistry& actions, std::initializer_list<const char*> commands) {
  new ListKeys(list, actions, commands);
}

}  // namespace tombaro::ui
