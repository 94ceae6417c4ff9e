#pragma once
// How a window follows the workspace's changes: the handler runs on every change of that type
// while `receiver` lives, and is skipped once it is gone.
//
//   follow<ArchiveChanged>(workspace.changes, tab, [this](const ArchiveChanged&) { showList(); });

#include <QObject>
#include <QPointer>
#include <utility>

#include "base/notifier.h"

namespace tombaro::ui {

template <class Change, class Handler>
void follow(Notifier& changes, QObject* receiver, Handler handler) {
  changes.subscribe<Change>([receiver = QPointer<QObject>(receiver), handler = std::move(handler)](const Change& change) {
    if (receiver) handler(change);
  });
}

}  // namespace tombaro::ui
