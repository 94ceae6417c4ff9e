/*
 * Creates one QAction per catalogue entry, plus any added later. It keeps each action's name,
 * catalogue info, handlers and catalogue shortcut in entries_, indexed by name. A trigger goes
 * through trigger, which re-checks the busy state and the enabled test before running execute
 * under runGuarded. updateAll recomputes the enabled and checked states; an application-wide event
 * filter schedules it after clicks, key releases, focus changes and window activation, merged into
 * one zero-delay timer. After each update, a shortcut that several actions share goes to the first
 * enabled one.
 */
#include "main/actions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <map>
#include <stdexcept>

#include "base/strings.h"
#include "qt_host.h"

namespace tombaro::ui {

ActionRegistry::ActionRegistry(Host& host, QWidget* window) : QObject(window), host_(host), window_(window) {
  // The reserve leaves room for the catalogue and some extra actions; the trigger lambdas capture
  // an index rather than a reference to the entry.
  entries_.reserve(actionCatalog().size() + 32);
  for (const ActionInfo& info : actionCatalog()) {
    auto* action = new QAction(window);
    window->addAction(action);
    add(info.name, &info, action, info.kind, info.radioGroup);
  }
  retranslate();
  // The filter is installed on the whole application, so input in any window schedules an update.
  qApp->installEventFilter(this);
  updateAll();
}

ActionRegistry::Entry& ActionRegistry::add(const std::string& name, const ActionInfo* info, QAction* action,
                                           ActionKind kind, const std::string& radioGroup) {
  action->setObjectName(QString::fromStdString(name));
  // Every kind other than Command is checkable.
  action->setCheckable(kind != ActionKind::Command);
  if (kind == ActionKind::Radio && !radioGroup.empty()) {
    // Radio actions with the same group name share one QActionGroup, created on first use and
    // parented to the registry, so checking one unchecks the others.
    QActionGroup*& group = radioGroups_[radioGroup];
    if (!group) group = new QActionGroup(this);
    group->addAction(action);
  }
  // The index is taken before push_back, so it equals the new entry's position; with a duplicate
  // name, emplace keeps the first entry in index_.
  const std::size_t i = entries_.size();
  entries_.push_back(Entry{name, info, action, {}, {}});
  index_.emplace(name, i);
  connect(action, &QAction::triggered, this, [this, i] { trigger(i); });
  return entries_.back();
}

QAction* ActionRegistry::action(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : entries_[it->second].action;
}

void ActionRegistry::setHandlers(std::string_view name, ActionHandlers handlers) {
  const auto it = index_.find(std::string(name));
  if (it == index_.end()) throw std::out_of_range("unknown action " + std::string(name));
  entries_[it->second].handlers = std::move(handlers);
  scheduleUpdate();
}

QAction* ActionRegistry::addAction(const std::string& name, const QString& caption, ActionKind kind,
                                   const std::string& radioGroup, ActionHandlers handlers) {
  auto* action = new QAction(caption, window_);
  window_->addAction(action);
  Entry& e = add(name, nullptr, action, kind, radioGroup);
  // The handlers are set through the returned reference before any other push_back can move
  // entries_.
  e.handlers = std::move(handlers);
  scheduleUpdate();
  return action;
}

void ActionRegistry::retranslate() {
  for (Entry& e : entries_) {
    // Actions outside the catalogue have no info, so they keep the captions their caller gave
    // them.
    if (!e.info) continue;
    e.action->setText(qs(str(e.info->caption)));
    const QString hint = e.info->hint ? qs(str(*e.info->hint)) : QString();
    e.action->setStatusTip(hint);
    // Without a hint, the tooltip falls back to the caption.
    e.action->setToolTip(hint.isEmpty() ? e.action->text() : hint);
    e.shortcut = QString::fromLatin1(e.info->shortcut);
    // PortableText reads the catalogue's key text the same way in any locale; the raw text is kept
    // in shortcut for assignSharedShortcuts.
    e.action->setShortcut(QKeySequence(e.shortcut, QKeySequence::PortableText));
  }
}

void ActionRegistry::trigger(std::size_t index) {
  Entry& e = entries_[index];
  // Availability is checked again here, because a key or a menu can fire while the shown state is
  // stale; an entry without execute never runs.
  const bool allowed = (host_.notBusy() || e.handlers.whileBusy) && e.handlers.execute &&
                       (!e.handlers.enabled || e.handlers.enabled());
  if (allowed) runGuarded(host_, e.handlers.execute);
  // The states are refreshed after every trigger, whether or not the command ran.
  updateAll();
}

void ActionRegistry::updateAll() {
  // Clearing the flag first makes an already queued timer from scheduleUpdate do nothing.
  updatePending_ = false;
  const bool idle = host_.notBusy();
  for (Entry& e : entries_) {
    bool enabled = (idle || e.handlers.whileBusy) && e.handlers.execute;
    if (enabled && e.handlers.enabled) {
      try {
        // An availability test that throws disables its action instead of ending the loop for the
        // other actions.
        enabled = e.handlers.enabled();
      } catch (...) {
        enabled = false;
      }
    }
    e.action->setEnabled(enabled);
    // The checked state is only pushed when a checked handler exists; otherwise the action keeps
    // the state Qt gave it when it was toggled.
    if (e.action->isCheckable() && e.handlers.checked) e.action->setChecked(e.handlers.checked());
  }
  assignSharedShortcuts();
}

// Some commands share a key (F7 filters the combinations on the statistics tab and opens the
// favourites manager elsewhere). Qt refuses a key that two enabled actions carry, so the key goes
// to the first enabled one, in catalogue order; disabled actions keep it for their menu text.
void ActionRegistry::assignSharedShortcuts() {
  // For each key text, records whether an enabled action already holds it.
  std::map<QString, bool> taken;
  for (Entry& e : entries_) {
    if (e.shortcut.isEmpty()) continue;
    const bool enabled = e.action->isEnabled();
    // Example with A before B, both on F7: if both are enabled, A gets F7 and marks it taken, and
    // B gets an empty sequence. If A is disabled, it keeps F7 without marking it, and B gets F7 as
    // well.
    const bool give = !enabled || !taken[e.shortcut];
    if (enabled) taken[e.shortcut] = true;
    const QKeySequence wanted = give ? QKeySequence(e.shortcut, QKeySequence::PortableText) : QKeySequence();
    // Only changed shortcuts are set again.
    if (e.action->shortcut() != wanted) e.action->setShortcut(wanted);
  }
}

void ActionRegistry::scheduleUpdate() {
  // A burst of events queues only one timer.
  if (updatePending_) return;
  updatePending_ = true;
  QTimer::singleShot(0, this, [this] {
    // The check skips the work when updateAll already ran in the meantime.
    if (updatePending_) updateAll();
  });
}

bool ActionRegistry::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
      scheduleUpdate();
      break;
    default:
      break;
  }
  // The filter only watches; it never consumes an event.
  return QObject::eventFilter(watched, event);
}

std::vector<QAction*> ActionRegistry::actions() const {
  std::vector<QAction*> r;
  for (const Entry& e : entries_) r.push_back(e.action);
  return r;
}

}  // namespace tombaro::ui
