#pragma once
// One pass of a script at one draw offset, as a pure function of its inputs: the archive, the
// analysis settings and the method registry, the start list, the wheel systems folder, the script,
// the offset and the seed. It decides everything a pass does (lists, filter parts, the stakes it
// proposes, the lines of the execution log) and touches no file, clock, shared random stream or
// window; what it decided is a plain record that a committer applies to the stakes file and the
// log strictly in offset order (runner/commit.h). So passes at several offsets can run at once,
// here or elsewhere, and give what one thread gives.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/draw_archive.h"
#include "combs/comb_list.h"
#include "combs/filtering.h"
#include "combs/prefetch.h"
#include "stakes/stake_record.h"
#include "stats/stat_list.h"
#include "wheels/system_files.h"

namespace tombaro {

// What every pass of a run reads; fixed for the run.
struct RunSetup {
  const DrawArchive* archive = nullptr;
  const TStatList* registry = nullptr;
  bool sortedDraws = false;
  WeightSettings weights;              // the coefficients saved at the start
  const CombList* pristine = nullptr;  // the generated list the full and exclude starts copy
  std::unordered_map<int, PrefetchData> prefetch;  // by registry entry, for the norms
  std::vector<bool> offered;           // by registry entry: the statistics list offers it
  const SystemFolder* systems = nullptr;
  std::vector<std::string> lines;      // the script
  std::uint64_t seed = 0;
  bool logging = false;
  bool checkOnLine = true;             // StakesCheckOnLine
  int keepParts = 1;                   // slices of a keep or delete pass
};

// A stake the pass proposes, with where it came from.
struct ProposedStake {
  StakeRecord record;
  std::int32_t line = 0;     // 1-based row of the script, separators counted
  std::int32_t variant = 0;  // 1-based, 0 for a line without filters
};

// One thing for the committer to do, in order.
struct PassStep {
  enum class Kind : std::uint8_t {
    Log,          // text: a line of the execution log
    ClearStakes,  // the line's clear-stakes flag, before a variant
    Stakes,       // stakes[first, first + count): append (new-only: unless the file holds it)
    Check,        // check the stakes (after a variant with StakesCheckOnLine on, after the pass otherwise)
    Stop,         // text: the message; the run ends here
  };
  Kind kind = Kind::Log;
  std::string text;
  std::size_t first = 0;
  std::size_t count = 0;
  bool newOnly = false;
  bool bulk = false;
};

struct PassResult {
  int offset = 0;
  std::int32_t draw = 0;  // the draw the stakes go on
  std::vector<PassStep> steps;
  std::vector<ProposedStake> stakes;
  bool stopped = false;      // a Stop step ends it
  bool interrupted = false;  // the user asked to stop part-way
};

// What a pass shows while it runs (the status panels); called from the thread that runs it.
struct PassProgress {
  std::function<void(int line)> line;
  std::function<void(const std::string& text)> message;  // panel 4
};

// A worker's own lists: the working list with its undo copy and log, the list a current-list line
// found, the list without the last N draws of this pass. One per thread that runs passes.
class PassWorker {
 public:
  // The list a pass starts with when its first lines take the current list.
  void setCurrent(const CombList& list) { lists_.list.assign(list); }
  const CombLists& lists() const { return lists_; }
  const FilterLog& filterLog() const { return log_; }

  PassResult run(const RunSetup& setup, int offset, const std::atomic<bool>& stop,
                 const PassProgress& progress = {});

 private:
  friend class PassRun;
  CombLists lists_;
  FilterLog log_;
  CombList lineStart_;
  CombList excluded_;
  int excludedOffset_ = -1, excludedDraws_ = -1;
};

// May passes run at several offsets at once? Not when a line takes the current list before the
// pass's first full or exclude line: it would take the list the previous offset left.
bool passesIndependent(const std::vector<std::string>& lines);

// The comment of a script stake: "%.2d.%.3d: C @ B" ("%.2d.%.3d: @ B" without a line comment).
std::string scriptStakeComment(int line, int variant, const std::string& lineComment, const std::string& body);
// The index a random choice takes among n: a function of the seed, offset, line and variant only.
std::uint64_t seededChoice(std::uint64_t seed, int offset, int line, int variant, std::uint64_t n);

}  // namespace tombaro
