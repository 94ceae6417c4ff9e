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
    QAction* action = available(QKeySequence(key->keyCombination()));
    if (!action) return QObject::eventFilter(watched, event);
    // Taking the override makes the key come to the list as a key press instead of a shortcut.
    key->accept();
    if (event->type() == QEvent::KeyPress) action->trigger();
    return true;
  }

 private:
  struct Key {
    std::string command;
    QKeySequence sequence;
  };
  QAction* available(const QKeySequence& pressed) const {
    for (const Key& k : keys_) {
      if (k.sequence != pressed) continue;
      actions_.updateAll();
      QAction* action = actions_.action(k.command);
      return action && action->isEnabled() ? action : nullptr;
    }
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
