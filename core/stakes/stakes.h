#pragma once
// The program's stakes: the stakes file held open for the whole run, the two switches of the
// stakes menu, and what the operations of stake_commands.h reach beyond the file: the archive the
// check finds draws in, the registry whose prize table prices a stake, the ratings that take the
// checked stakes, and the stakes list that follows every change.

#include <cstdint>
#include <functional>
#include <span>

#include "archive/draw_archive.h"
#include "base/layout_file.h"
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

// How the stakes list follows a change: its row count, and which record to bring into view.
struct StakesListChange {
  enum class Follow { Stay, ScrollToLast, SelectLast };
  std::int64_t records = 0;
  Follow follow = Follow::Stay;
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

  // The stakes list: told the record count after every change ("Ставок: %d" in the status bar).
  void setListRefresh(std::function<void(const StakesListChange&)> refresh) { listRefresh_ = std::move(refresh); }
  void refreshList(StakesListChange::Follow follow = StakesListChange::Follow::Stay) const;

 private:
  DataPaths paths_;
  StakesFile file_;
  const DrawArchive& archive_;
  const TStatList& registry_;
  bool logEnabled_ = layout::StakesLogEnabled.defaultValue != 0;
  bool scrollEnabled_ = layout::StakesScrollEnabled.defaultValue != 0;
  std::function<void(const StakesListChange&)> listRefresh_;
};

// "Ставок: %d".
std::string stakesCountText(std::int64_t records);

}  // namespace tombaro
