/*
 * Fakes the window and the system for shell-controller tests. RecordingView stores or counts each
 * call the controller makes on the window. FakePlatform hands out a ShellPlatform whose callbacks
 * read and change its own fields, so a test sets runningChecksLeft or runsForever before the
 * controller runs and reads started and sleeps afterwards.
 */
#pragma once
// Stand-ins for the window and the operating system around the shell controller.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/app_controller.h"

namespace tombaro::test {

class RecordingView : public ShellView {
 public:
  std::string caption;
  std::map<int, std::string> panels;
  std::map<MainTab, bool> tabs;
  bool systemsVisible = true;
  int timerStarts = 0, quits = 0, firstRuns = 0, layoutSaves = 0, retranslations = 0;

  void retranslate() override { ++retranslations; }
  void setCaption(const std::string& c) override { caption = c; }
  void setStatusPanel(int panel, const std::string& text) override { panels[panel] = text; }
  void setTabVisible(MainTab tab, bool visible) override { tabs[tab] = visible; }
  void setSystemsVisible(bool visible) override { systemsVisible = visible; }
  void restoreLayout(const LayoutFile&) override {}
  // Besides counting, writes LeftPanelWidth 400 into the given layout on each save.
  void saveLayout(const LayoutFile& layout) override {
    ++layoutSaves;
    layout.set(layout::LeftPanelWidth, 400);
  }
  void startStartupTimer() override { ++timerStarts; }
  void showFirstRunDialog() override { ++firstRuns; }
  void quitApplication() override { ++quits; }
};

// A fake operating system: records started processes, answers "is the old copy still running".
struct FakePlatform {
  int runningChecksLeft = 0;  // the previous copy runs for this many checks
  bool runsForever = false;
  int sleeps = 0;
  std::vector<std::vector<std::string>> started;

  // The callbacks capture this, so the FakePlatform must outlive the ShellPlatform it returns.
  ShellPlatform platform() {
    ShellPlatform p;
    p.programFile = [] { return std::filesystem::path("/opt/tombaro/Tombaro_6r49"); };
    // runsForever wins; otherwise each check uses up one of runningChecksLeft. For example, 2
    // gives true, true, then false on every later check.
    p.otherInstanceRunning = [this](const std::filesystem::path&) {
      if (runsForever) return true;
      if (runningChecksLeft == 0) return false;
      --runningChecksLeft;
      return true;
    };
    p.startDetached = [this](const std::filesystem::path&, const std::vector<std::string>& args,
                             const std::filesystem::path&) {
      started.push_back(args);
      return true;
    };
    p.sleep = [this](std::chrono::milliseconds) { ++sleeps; };
    return p;
  }
};

}  // namespace tombaro::test
