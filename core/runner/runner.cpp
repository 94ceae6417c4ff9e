/*
 * Runs a script's passes over one or more draw offsets and commits their results strictly in
 * offset order. runScript resets the run state and the optional log, then builds a RunSetup from
 * the context: archive, registry, a freshly generated pristine list and the prefetched norms. It
 * hands the offsets to a PassSchedule, whose worker threads each compute a pass and then block
 * until the committing thread has taken and committed it. The committing thread feeds each result
 * to PassCommitter, adds it to the outcome, and stops on a refused commit or a stop request.
 * Finally the lists and filter log of the worker that computed the last committed pass are copied
 * back into the context.
 */
#include "runner/runner.h"

#include <condition_variable>
#include <memory>
#include <optional>
#include <thread>

#include "base/guarded.h"
#include "base/strings.h"
#include "combs/generation.h"
#include "scripts/script_line.h"

namespace tombaro {

// The pass status is guarded by statusMutex_ because worker threads set it through PassProgress
// while the window reads it.
void RunState::setLine(int line) {
  std::lock_guard lock(statusMutex_);
  line_ = line;
}
void RunState::setMessage(std::string text) {
  std::lock_guard lock(statusMutex_);
  message_ = std::move(text);
}
int RunState::line() const {
  std::lock_guard lock(statusMutex_);
  return line_;
}
std::string RunState::message() const {
  std::lock_guard lock(statusMutex_);
  return message_;
}

// True only for a test with more than one offset and more than one thread, with offsetsAtOnce set
// and passesIndependent accepting the lines; tests = 1 or threads = 1 gives false.
bool runsOffsetsAtOnce(const RunRequest& request) {
  return request.offsetsAtOnce && request.test && request.tests > 1 && request.threads > 1 &&
         passesIndependent(request.lines);
}

namespace {

// The methods the script's filters name, with their norms when they have them.
void loadNorms(Host& host, const RunContext& c, const RunRequest& request, RunSetup& setup) {
  for (const std::string& line : request.lines) {
    if (isSeparatorLine(line)) continue;
    for (const std::string& field : readScriptLine(line).filters) {
      if (field.empty()) continue;
      const TFilterItem item = parseFilterText(field, c.registry);
      // A negative Method or one already loaded is skipped; a method whose prefetch file yields
      // nothing is not stored, so a later filter naming it tries again.
      if (item.Method < 0 || setup.prefetch.contains(item.Method)) continue;
      auto data = openPrefetchFile(host, c.registry, static_cast<std::size_t>(item.Method), c.paths,
                                   request.prefetchsEnabled);
      if (data) setup.prefetch.emplace(item.Method, std::move(*data));
    }
  }
}

// Passes computed by worker threads, handed to the committing thread in offset order. A worker
// takes the next offset only once its previous result is committed, so the worker of the last
// committed pass still holds that pass's lists at the end.
class PassSchedule {
 public:
  PassSchedule(const RunSetup& setup, std::vector<int> offsets, int workers, RunState& state)
      : setup_(setup), offsets_(std::move(offsets)), slots_(offsets_.size()), workers_(workers), state_(state) {}
  ~PassSchedule() { finish(); }

  PassWorker& worker(int w) { return workers_[static_cast<std::size_t>(w)]; }

  void start() {
    const PassProgress progress{[this](int line) { state_.setLine(line); },
                                [this](const std::string& text) { state_.setMessage(text); }};
    // Each thread gets its own copy of the progress callbacks, which write only the mutex-guarded
    // status of state_.
    for (std::size_t w = 0; w < workers_.size(); ++w)
      threads_.emplace_back([this, w, progress] { work(static_cast<int>(w), progress); });
  }

  // The result of pass i, waiting for it while the host processes its events; forwards the
  // user's stop request to the passes.
  // `tick` runs at every wait, for the panels.
  std::pair<PassResult, int> take(std::size_t i, Host& host, const std::function<void()>& tick) {
    // The wait is bounded at 20 ms so that the host's events and the panels keep running during a
    // long pass; the lock is released around them so workers can store results meanwhile.
    std::unique_lock lock(mutex_);
    while (!slots_[i].result) {
      if (state_.stop.load()) stop_.store(true);
      ready_.wait_for(lock, std::chrono::milliseconds(20));
      lock.unlock();
      tick();
      host.processEvents();
      lock.lock();
    }
    return {std::move(*slots_[i].result), slots_[i].worker};
  }
  void committed(std::size_t i) {
    std::lock_guard lock(mutex_);
    // Setting committed_ to i + 1 releases the worker waiting on pass i, which may then take its
    // next offset.
    committed_ = i + 1;
    ready_.notify_all();
  }
  void finish() {
    {
      std::lock_guard lock(mutex_);
      cancelled_ = true;
      stop_.store(true);
      ready_.notify_all();
    }
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
  }

 private:
  struct Slot {
    std::optional<PassResult> result;
    int worker = 0;
  };

  void work(int w, const PassProgress& progress) {
    for (;;) {
      const std::size_t i = next_.fetch_add(1);
      if (i >= offsets_.size()) return;
      {
        std::lock_guard lock(mutex_);
        if (cancelled_) return;
      }
      PassResult result;
      try {
        result = worker(w).run(setup_, offsets_[i], stop_, progress);
      } catch (const std::exception& e) {
        result.offset = offsets_[i];
        result.steps.push_back({PassStep::Kind::Stop, e.what()});
        result.stopped = true;
      }
      std::unique_lock lock(mutex_);
      slots_[i].result = std::move(result);
      slots_[i].worker = w;
      ready_.notify_all();
      // Each worker holds at most one uncommitted result, and its lists still hold that pass until
      // it takes another offset.
      ready_.wait(lock, [&] { return cancelled_ || committed_ > i; });
      if (cancelled_) return;
    }
  }

  const RunSetup& setup_;
  std::vector<int> offsets_;
  std::vector<Slot> slots_;
  std::vector<PassWorker> workers_;
  RunState& state_;
  std::vector<std::thread> threads_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable ready_;
  std::size_t committed_ = 0;
  bool cancelled_ = false;
};

}  // namespace

// With an empty archive the error is shown and a default outcome (not completed, no passes) is
// returned before the state is touched.
RunOutcome runScript(Host& host, RunContext& c, const RunRequest& request, RunState& state,
                     const RunCallbacks& callbacks) {
  RunOutcome outcome;
  if (c.archive.empty()) {
    host.error(str(Str::RunNoDraws));
    return outcome;
  }
  BusyScope busy(host, str(Str::MsgRunningScript));
  const auto changed = [&] { state.changes.raise(RunStateChanged{}); };
  state.running = true;
  state.stop = false;
  state.cycle = request.test ? 0 : 1;
  state.stakes = 0;
  state.setLine(0);
  state.setMessage(str(Str::RunPanelRunning));
  changed();

  std::unique_ptr<RunLog> log;
  if (request.logging) {
    log = std::make_unique<RunLog>(host, c.paths);
    state.logFile = log->file().string();
    outcome.logFile = log->file();
    log->write(str(Str::LogRunStart));
  }
  if (c.buffer) c.buffer->reset();

  RunSetup setup;
  setup.archive = &c.archive;
  setup.registry = &c.registry;
  setup.sortedDraws = c.sortedDraws;
  setup.weights = c.registry.weights();
  setup.systems = &c.systems;
  setup.lines = request.lines;
  setup.seed = request.seed;
  setup.logging = request.logging;
  setup.checkOnLine = request.checkOnLine;
  setup.offered.assign(c.registry.count(), false);
  for (int entry : c.registry.methodList(false)) setup.offered[static_cast<std::size_t>(entry)] = true;
  CombList pristine;
  const GenerationSettings& generation = c.registry.generation();
  // If generation fails, guarded reports it and ready stays false: no norms are loaded, the
  // schedule gets no offsets, and the run ends as not completed.
  bool ready = guarded(host, Str::GenerationError,
                       [&] { generateCombinations(pristine, generation.mode, generation.parameters); });
  setup.pristine = &pristine;
  if (ready) loadNorms(host, c, request, setup);

  std::vector<int> offsets;
  // A test runs offsets from N down to 1, e.g. tests = 3 gives 3, 2, 1.
  if (request.test)
    for (int k = request.tests; k >= 1; --k) offsets.push_back(k);
  else
    offsets.push_back(request.offset);
  const bool atOnce = runsOffsetsAtOnce(request);
  const int threads = std::max(1, request.threads);
  // Example: threads = 4, tests = 3, at once gives 3 workers with keepParts = 1; one at a time
  // gives one worker with keepParts = 4, splitting each pass instead.
  const int workers = atOnce ? std::min<int>(threads, static_cast<int>(offsets.size())) : 1;
  setup.keepParts = atOnce ? 1 : threads;
  const int savedOffset = c.archive.offset();

  PassSchedule schedule(setup, ready ? offsets : std::vector<int>{}, workers, state);
  schedule.worker(0).setCurrent(c.combs.list);
  PassCommitter committer(host, c.stakes, log.get());
  committer.onStakesMade = [&](std::int64_t made) {
    state.stakes = made;
    changed();
  };
  int lastWorker = -1;
  bool completed = ready;
  if (ready) {
    schedule.start();
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      state.cycle = static_cast<int>(i) + 1;
      // The archive's offset moves before waiting, so the window shows the pass being computed.
      if (request.test && request.moveOffset) c.archive.setOffset(offsets[i]);
      changed();
      auto [result, worker] = schedule.take(i, host, changed);
      lastWorker = worker;
      PassReport report;
      const bool go = committer.commit(result, report);
      schedule.committed(i);
      ++outcome.passes;
      outcome.hits += report.hits;
      outcome.profit += report.profit;
      if (callbacks.passDone) callbacks.passDone(report);
      // The report of the failing or stopped pass is still counted and passed to passDone before
      // the loop ends.
      if (!go || state.stop.load()) {
        completed = false;
        break;
      }
    }
  }
  // All workers are joined before their lists are read below.
  schedule.finish();
  outcome.stakes = committer.stakesMade();
  outcome.completed = completed;

  // lastWorker stays -1 when no pass was taken, leaving the current list as it was.
  if (lastWorker >= 0) {
    const PassWorker& w = schedule.worker(lastWorker);
    c.combs.list.assign(w.lists().list);
    c.combs.undoCopy.assign(w.lists().undoCopy);
    c.filterLog = w.filterLog();
    announceCombinations(c.combs);
  }
  if (c.buffer) c.buffer->reset();
  // The saved offset comes back only after a completed test; a stopped one leaves the archive at
  // the last offset taken.
  if (request.test && request.moveOffset && completed) c.archive.setOffset(savedOffset);
  if (completed) state.setMessage(str(Str::RunPanelFinished));
  if (log) {
    if (state.stop.load()) log->write(str(Str::LogRunStopped));
    log->write(str(Str::LogRunEnd));
    log->flush();
  }
  state.running = false;
  state.stop = false;
  state.cycle = 0;
  state.logFile.clear();
  changed();
  return outcome;
}

}  // namespace tombaro
