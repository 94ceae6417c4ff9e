#pragma once
// The script runner: a forecast at one draw offset or a test over the last N offsets, the passes
// run on as many threads as the budget allows and committed in offset order, so that output and
// files never depend on the number of threads. Offsets run at once when the script allows it
// (passesIndependent); otherwise one at a time, each keep or delete pass split over the threads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "combs/comb_commands.h"
#include "runner/commit.h"
#include "runner/pass.h"
#include "stakes/stakes.h"

namespace tombaro {

// What a run works on (the workspace's pieces).
struct RunContext {
  const DataPaths& paths;
  DrawArchive& archive;
  const TStatList& registry;
  bool sortedDraws = false;
  CombLists& combs;            // the current list; the last pass leaves its list here
  FilterLog& filterLog;
  CombinationBuffer* buffer = nullptr;  // discarded at the start and the end
  Stakes& stakes;
  const SystemFolder& systems;
};

struct RunRequest {
  std::vector<std::string> lines;  // the script
  bool test = false;
  int offset = 0;                  // a forecast's offset
  int tests = 0;                   // a test's N: offsets N..1
  std::uint64_t seed = 0;
  int threads = 1;                 // the thread budget
  bool logging = false;            // ScriptLogEnabled
  bool checkOnLine = true;         // StakesCheckOnLine
  bool prefetchsEnabled = false;   // norms from the prefetch files (PrefetchsEnabled)
  bool moveOffset = true;          // a test sets the archive's offset to each k (the window shows it)
  bool offsetsAtOnce = true;       // false: one offset at a time even when they could run at once
};

// The run state the window shows; written on the committing thread except `stop` and the pass
// status, which the passes' threads may set.
struct RunState {
  // Raises RunStateChanged whenever the window's panels should show the state again.
  ChangeSource changes;
  bool running = false;
  std::atomic<bool> stop{false};  // asked to stop
  int cycle = 0;
  std::int64_t stakes = 0;
  std::string logFile;

  // Panels 2 and 4 as the passes report them.
  void setLine(int line);
  void setMessage(std::string text);
  int line() const;
  std::string message() const;

 private:
  mutable std::mutex statusMutex_;
  int line_ = 0;
  std::string message_;
};

struct RunOutcome {
  bool completed = false;  // no stop, no failure
  int passes = 0;          // committed
  std::int64_t stakes = 0;
  std::int64_t hits = 0;
  Money profit = 0;
  std::filesystem::path logFile;
};

struct RunCallbacks {
  std::function<void(const PassReport&)> passDone;  // after each committed pass
};

// Runs the script. Shows its failures through the host (the stop message, bad filters, file
// failures) and leaves the stakes made before them in the file.
RunOutcome runScript(Host& host, RunContext& context, const RunRequest& request, RunState& state,
                     const RunCallbacks& callbacks = {});

// Which way a run would use the threads: several offsets at once (true) or one at a time.
bool runsOffsetsAtOnce(const RunRequest& request);

}  // namespace tombaro
