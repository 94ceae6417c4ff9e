#pragma once
// The keys of a list's own commands go to those commands while the list has the focus. Several
// lists share keys (Ctrl+Del deletes combinations, stakes or script lines): the window gives a
// shared key to the first command that is available, which need not be the one of the list the
// user works in. A list made a key owner here takes its commands' keys while it has the focus:
// its own command runs when available, and no other list's command ever does.
//
//   ownListKeys(tab->list(), window.actions(), {"ScriptDel", "ScriptEdit"});

#include <initializer_list>

class QAbstractItemView;

namespace tombaro::ui {

class ActionRegistry;

void ownListKeys(QAbstractItemView* list, ActionRegistry& actions, std::initializer_list<const char*> commands);

}  // namespace tombaro::ui
