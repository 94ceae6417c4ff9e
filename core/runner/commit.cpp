/*
 * PassCommitter replays a PassResult's steps, in their order, onto the stakes file and the run
 * log, and fills a PassReport. commit() appends a separator record first when the file's last draw
 * is above 0, then runs the steps until one fails: Log writes a line, ClearStakes checks pending
 * stakes and truncates the file, Stakes appends a slice of result.stakes, Check runs the stake
 * check, and Stop shows an error and ends the run. checkedUpTo_ is shared by check() and
 * ClearStakes, so each check reads only the records appended since the one before. After the
 * steps, every reported stake is checked again against the archive to total hits and profit.
 */
#include "runner/commit.h"

#include "base/guarded.h"
#include "base/strings.h"
#include "model/text_forms.h"
#include "stakes/stake_check.h"
#include "stakes/stake_commands.h"

namespace tombaro {

void PassCommitter::logLine(const std::string& text) {
  if (log_) log_->write(text);
}

void PassCommitter::announceMade(bool force) {
  if (!onStakesMade) return;
  const auto now = std::chrono::steady_clock::now();
  // Bulk appends pass force=false, so the callback fires at most once per 100 ms; single stakes
  // pass true and report each one.
  if (!force && now - lastAnnounced_ < std::chrono::milliseconds(100)) return;
  lastAnnounced_ = now;
  onStakesMade(made_);
}

bool PassCommitter::check() {
  StakesFile& file = stakes_.file();
  // Only records from checkedUpTo_ onward are checked; when the check fails, checkedUpTo_ stays
  // put, so the next check reads those records again.
  const auto checked = checkStakes(host_, stakes_, checkedUpTo_);
  if (!checked) return false;
  checkedUpTo_ = file.count();
  return true;
}

bool PassCommitter::appendStakes(const PassResult& result, const PassStep& step, PassReport& report) {
  StakesFile& file = stakes_.file();
  return guarded(host_, Str::StakesAppendError, [&] {
    for (std::size_t i = step.first; i < step.first + step.count; ++i) {
      const ProposedStake& p = result.stakes[i];
      const StakeRecord& r = p.record;
      const std::string numbers = numbersText(r.Numbers, ";");
      // A skipped duplicate does not count towards made_ and does not appear in the report.
      if (step.newOnly && file.contains(r.Draw, r.Numbers)) {
        if (log_) logLine(strf(Str::LogStakeExists, r.Draw, numbers));
        continue;
      }
      file.append(r);
      ++made_;
      report.stakes.push_back({r, p.line, p.variant});
      if (log_) logLine(strf(Str::LogStakeAdded, r.Draw, numbers));
      announceMade(!step.bulk);
    }
    // Forced, so the final count shows even when the last throttled call was skipped.
    announceMade(true);
    stakes_.refreshList(StakesChanged::Follow::SelectLast);
  });
}

bool PassCommitter::commit(const PassResult& result, PassReport& report) {
  report.offset = result.offset;
  report.draw = result.draw;
  StakesFile& file = stakes_.file();
  // Each pass's stakes stand apart from what came before.
  const bool separated = guarded(host_, Str::StakesAppendError, [&] {
    if (file.lastDraw() > 0) file.append(separatorRecord());
  });
  // When the separator cannot be written, no step runs; the report still gets its offset and draw,
  // and an empty stake list.
  bool go = separated;
  for (const PassStep& step : result.steps) {
    if (!go) break;
    switch (step.kind) {
      case PassStep::Kind::Log:
        logLine(step.text);
        break;
      case PassStep::Kind::ClearStakes:
        // What is not checked yet is checked first, so the ratings take it before it goes.
        go = check() && guarded(host_, Str::StakesAppendError, [&] { file.truncate(); });
        // The truncated file holds no records, so the next check starts from record 0.
        checkedUpTo_ = 0;
        stakes_.refreshList();
        break;
      case PassStep::Kind::Stakes:
        go = appendStakes(result, step, report);
        break;
      case PassStep::Kind::Check:
        go = check();
        stakes_.refreshList();
        break;
      case PassStep::Kind::Stop:
        host_.error(step.text);
        go = false;
        break;
    }
  }
  if (log_) log_->flush();
  // The report carries the results as the checks left them.
  const DrawArchive& archive = stakes_.archive();
  // These are the report's own copies; checkStake fills in their hits and profit. A stake whose
  // draw is missing from the archive adds no hits, but its profit, the cost set by the pass, still
  // counts.
  for (MadeStake& m : report.stakes) {
    const int d = archive.find(m.record.Draw);
    if (d >= 0) {
      checkStake(m.record, archive[d], stakes_.registry());
      report.hits += m.record.hits();
    }
    report.profit += m.record.Profit;
  }
  // A pass that stopped or was interrupted ends the run even when every step it recorded
  // succeeded.
  return go && !result.stopped && !result.interrupted;
}

}  // namespace tombaro
