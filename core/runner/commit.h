#pragma once
// Applying the passes' results to the stakes file and the execution log, strictly in offset order:
// the separator before a pass's stakes, the clear-stakes flag (after checking what is pending), the
// new-only test against the file, the appends, the checks (each reads only what was appended since
// the one before), the log lines with their time stamps. The passes themselves decided the rest.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/host.h"
#include "runner/pass.h"
#include "runner/run_log.h"
#include "stakes/stakes.h"

namespace tombaro {

// A stake the pass made, with its result once the pass's checks ran (hit count -1 and the cost
// when its draw is not in the archive).
struct MadeStake {
  StakeRecord record;
  std::int32_t line = 0;
  std::int32_t variant = 0;
};

struct PassReport {
  int offset = 0;
  std::int32_t draw = 0;
  std::vector<MadeStake> stakes;
  std::int64_t hits = 0;   // of the checked stakes
  Money profit = 0;        // of all
};

class PassCommitter {
 public:
  PassCommitter(Host& host, Stakes& stakes, RunLog* log) : host_(host), stakes_(stakes), log_(log) {}

  // Applies one pass; false when the run must end (a Stop step, a file failure: shown).
  bool commit(const PassResult& result, PassReport& report);
  std::int64_t stakesMade() const { return made_; }
  // Panel 3 ("Ставок: %d"): after every stake, at most every 100 ms in bulk.
  std::function<void(std::int64_t made)> onStakesMade;

 private:
  bool check();
  bool appendStakes(const PassResult& result, const PassStep& step, PassReport& report);
  void logLine(const std::string& text);
  void announceMade(bool force);

  Host& host_;
  Stakes& stakes_;
  RunLog* log_;
  std::int64_t checkedUpTo_ = 0;  // records before it were read by an earlier check
  std::int64_t made_ = 0;
  std::chrono::steady_clock::time_point lastAnnounced_{};
};

}  // namespace tombaro
