#pragma once
// The one path by which changes reach the windows. A core command that changed shared state raises
// a typed change; whatever shows that state subscribes to it and follows. Qt-free: the window's
// areas subscribe through ui/main/follow.h, tests subscribe plain functions.
//
//   workspace.changes.subscribe<ArchiveChanged>([&](const ArchiveChanged&) { ... });
//   archive.changes.raise(ArchiveChanged{});   // in a core command, after the archive changed
//
// Handlers run at once, in the order they subscribed. A handler may raise another change or
// subscribe a new handler; a handler added while a change is being delivered hears the next one.

#include <cstddef>
#include <deque>
#include <functional>
#include <tuple>

namespace tombaro {

// ---- the changes ----------------------------------------------------------------------------

// Draws were loaded, added, edited, deleted, imported or downloaded (the archive was saved).
struct ArchiveChanged {};
// The draw offset moved.
struct OffsetChanged {};
// The combination list or its undo copy changed.
struct CombinationsChanged {};
// The log of applied filters changed.
struct FilterLogChanged {};
// The analysis settings or a display option that the analyses read changed; `mask` holds the
// ConfigChange bits of the settings that changed (0 for display options).
struct SettingsChanged {
  unsigned mask = 0;
};
// The methods were registered again, or favourites, own titles or display options of the method
// lists changed: the method and filter lists are filled again.
struct RegistryChanged {};
// The analysis views bring themselves up to date (raised by the controller, never while the views
// are suspended); unforced, a view computes only when the archive length or the offset changed.
struct ViewsRefresh {
  bool force = false;
};
// The stakes file's records changed (or it was opened); `follow` says which record the stakes list
// brings into view.
struct StakesChanged {
  enum class Follow { Stay, ScrollToLast, SelectLast };
  Follow follow = Follow::Stay;
};
// The ratings changed.
struct RatingsChanged {};
// The regular tables changed.
struct TablesChanged {};
// The current script's lines changed.
struct ScriptChanged {};
// The wheel systems list changed.
struct SystemsChanged {};
// The online script catalogue's list changed (fetched, emptied, a row added, changed or removed).
struct LibraryChanged {};
// The script runner's state shown in the script tab's panels (running, cycle, line, stakes,
// message) changed; raised on the thread that runs the script.
struct RunStateChanged {};

// ---- the notifier ---------------------------------------------------------------------------

class Notifier {
 public:
  template <class Change>
  using Handler = std::function<void(const Change&)>;

  template <class Change>
  void subscribe(Handler<Change> handler) {
    handlers<Change>().push_back(std::move(handler));
  }

  template <class Change>
  void raise(const Change& change = {}) {
    auto& list = handlers<Change>();
    // By index and with the count fixed at the start: a handler may subscribe another one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) list[i](change);
  }

 private:
  template <class Change>
  using Handlers = std::deque<Handler<Change>>;  // stays in place while it grows

  template <class Change>
  Handlers<Change>& handlers() {
    return std::get<Handlers<Change>>(handlers_);
  }

  std::tuple<Handlers<ArchiveChanged>, Handlers<OffsetChanged>, Handlers<CombinationsChanged>,
             Handlers<FilterLogChanged>, Handlers<SettingsChanged>, Handlers<RegistryChanged>,
             Handlers<ViewsRefresh>, Handlers<StakesChanged>, Handlers<RatingsChanged>, Handlers<TablesChanged>,
             Handlers<ScriptChanged>, Handlers<SystemsChanged>, Handlers<LibraryChanged>,
             Handlers<RunStateChanged>>
      handlers_;
};

// What an object of the workspace raises its changes through: the workspace's notifier, or
// nothing for an object made on its own (the command line's one-off lists, tests).
class ChangeSource {
 public:
  void connect(Notifier* notifier) { notifier_ = notifier; }
  template <class Change>
  void raise(const Change& change = {}) const {
    if (notifier_) notifier_->raise(change);
  }

 private:
  Notifier* notifier_ = nullptr;
};

}  // namespace tombaro
