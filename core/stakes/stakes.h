#pragma once
// The program's stakes: the stakes file held open for the whole run, the two switches of the
// stakes menu, and what the operations of stake_commands.h reach beyond the file: the archive the
// check finds draws in, the registry whose prize table prices a stake, the ratings that take the
// checked stakes, and the change every operation raises.

#include <cstdint>
#include <functional>
#include <span>

#include "archive/draw_archive.h"
#include "base/layout_file.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "stakes/stakes_file.h"

namespace tombaro {

class TStatList;

// What the ratings do with stakes. The ratings area fills these; until then nothing listens.
struct RatingsLink {
  // Stakes the check has just written to the file, in file order, each with its hit count.
  std::function<void(std::span<const StakeRecord> checked)> addChecked;
  // After a check that wrote stakes, once the file is flushed: the ratings are sorted and saved.
  std::function<void()> checkFinished;
  // After StakeClear: the ratings computed again from the stakes file (asks its own question).
  std::function<void()> recompute;
};

class Stakes {
 public:
  Stakes(const DataPaths& paths, const DrawArchive& archive, const TStatList& registry)
      : paths_(paths), file_(paths.stakes()), archive_(archive), registry_(registry) {}

  StakesFile& file() { return file_; }
  const StakesFile& file() const { return file_; }
  const DataPaths& paths() const { return paths_; }
  const DrawArchive& archive() const { return archive_; }
  const TStatList& registry() const { return registry_; }

  // LogStakes and StakesScroll, kept in the layout file.
  bool logEnabled() const { return logEnabled_; }
  bool scrollEnabled() const { return scrollEnabled_; }
  void readSwitches(const LayoutFile& layout);
  void setLogEnabled(const LayoutFile& layout, bool on);
  void setScrollEnabled(const LayoutFile& layout, bool on);

  RatingsLink ratings;

  // Raises StakesChanged after every change of the records.
  ChangeSource changes;
  void refreshList(StakesChanged::Follow follow = StakesChanged::Follow::Stay) const { changes.raise(StakesChanged{follow}); }
  // The records the stakes list shows: none while the file is closed.
  std::int64_t records() const { return file_.isOpen() ? file_.count() : 0; }

 private:
  DataPaths paths_;
  StakesFile file_;
  const DrawArchive& archive_;
  const TStatList& registry_;
  bool logEnabled_ = layout::StakesLogEnabled.defaultValue != 0;
  bool scrollEnabled_ = layout::StakesScrollEnabled.defaultValue != 0;
};

// "Ставок: %d".
std::string stakesCountText(std::int64_t records);

}  // namespace tombaro
