#pragma once
// One area of the main window: its tab(s), its commands, the changes it shows, its core work in
// the controller's sequences and its keys in the layout file. Every area is one class derived from
// Area, in its own files under ui/areas/, and is made by the list in areas.cpp. While the window is
// built, before the creation steps run, the window calls for every area in turn:
//
//   buildTabs()       its widgets into its tab page(s): window().setTabContent(MainTab::Week, tab)
//   bindCommands()    availability and work of its actions: actions().setHandlers("WeekCalc", {...})
//   followChanges()   the workspace's changes it shows: follow<ArchiveChanged>(tab, [this](auto&) {...})
//   registerSteps()   its core work in the controller's sequences: steps.add(Step::LoadRatings, ...)
//
// and then, while the creation steps read the layout file and the window is destroyed:
//
//   restoreLayout() / saveLayout()   its keys of the layout file
//
// Areas talk to each other only through the workspace and its changes; an area that shows what
// another one holds (the statistics tab's selected method) asks for it with window().area<T>().

#include <functional>

#include "base/layout_file.h"
#include "main/follow.h"
#include "main/main_window.h"
#include "shell/steps.h"

namespace tombaro::ui {

class Area {
 public:
  explicit Area(MainWindow& window) : window_(window) {}
  virtual ~Area() = default;
  Area(const Area&) = delete;
  Area& operator=(const Area&) = delete;

  virtual void buildTabs() {}
  virtual void bindCommands() {}
  virtual void followChanges() {}
  virtual void registerSteps(Steps& steps) {}
  virtual void restoreLayout(const LayoutFile& layout) {}
  virtual void saveLayout(const LayoutFile& layout) const {}

 protected:
  MainWindow& window() const { return window_; }
  AppController& controller() const { return window_.controller(); }
  Workspace& workspace() const { return window_.workspace(); }
  QtHost& host() const { return window_.host(); }
  ActionRegistry& actions() const { return window_.actions(); }
  const LayoutFile& layout() const { return window_.controller().layout(); }

  template <class Change, class Handler>
  void follow(QObject* receiver, Handler handler) const {
    ui::follow<Change>(workspace().changes, receiver, std::move(handler));
  }

 private:
  MainWindow& window_;
};

}  // namespace tombaro::ui
