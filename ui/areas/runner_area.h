#pragma once
// The script runner in the window: the forecast, the test (with the number of tests asked in
// "Количество тестов"), stopping a run, the execution log and check switches (kept in the layout
// file) and deleting the logs; while a run goes, panels 1-4 of the script tab show its cycle, line,
// stakes and text, and the draw list, the combinations, the statistics and the script list are
// disabled.

#include "areas/area.h"

namespace tombaro::ui {

class ScriptTab;

class RunnerArea : public Area {
 public:
  using Area::Area;

  void bindCommands() override;
  void followChanges() override;
  void restoreLayout(const LayoutFile& layout) override;

 private:
  ScriptTab* tab() const;
  RunState& state() const { return workspace().scriptRun; }
  bool idle() const;
  bool canRun() const;
  void run(bool test);
  void stop();
  void showState();
  void setRunning(bool running);

  bool logEnabled_ = false;
  bool checkOnLine_ = true;
};

}  // namespace tombaro::ui
