#pragma once
// The work the program's areas add to the controller's sequences: the creation of the main
// window, the start-up step, closing, shut-down and the settings change. Each area adds its own
// work from its own file, listed in the order the controller runs the steps:
//
//   steps.add(Step::LoadArchive, [this] { loadArchive(host(), workspace().archive); });
//
// A step nobody added work to does nothing; several works of one step run in the order added.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace tombaro {

// In the order the controller runs them.
enum class Step {
  // Creation of the main window.
  EmptyCombinationLists,     // the combination list, its undo copy and the filter log emptied (also at shut-down)
  ResetViewMarkers,          // every view computes afresh at its first refresh
  PrepareStakesGrid,         // the stakes grid
  PrepareRegistry,           // the registry gets the archive and the settings, registers, reads the names file
  // The start-up step, once the window is on screen.
  SizeCombinationArrays,     // room for all 13,983,816 combinations
  OpenStakes,                // after the stakes file was opened for this process alone and read
  LoadArchive,               // the draw archive
  GenerateCombinations,      // the combination list from the saved generation settings
  LoadRatings,               // the ratings
  LoadTables,                // the regular tables, when their tab is shown
  LoadScript,                // the current script, when its file exists
  SetupSystems,              // the wheel-systems list, when enabled (not for a batch job)
  SetupOnlineCatalogue,      // the online script catalogue (not for a batch job)
  SetupRatingSort,           // the rating list's column sort
  DownloadDraws,             // new draws: with "loadonly", or as the start-up download setting says
  RecreateAllPrecomputed,    // "fullrecreate": every precomputed file
  CreateMissingPrecomputed,  // the missing precomputed files, when enabled or with "fullrefresh"
  // Shut-down, after the layout is written.
  EmptyArchive,
  CloseStakes,               // before the stakes file is saved and released
  EmptyRatingsAndTables,
  // After the settings dialog's OK, once the settings are written.
  RegisterMethodsAgain,      // the registry takes the new settings and registers again
  RebuildPrecomputed,        // the precomputed files that depend on a changed setting, when enabled
};
inline constexpr std::size_t kStepCount = static_cast<std::size_t>(Step::RebuildPrecomputed) + 1;

class Steps {
 public:
  void add(Step step, std::function<void()> work) { works_[index(step)].push_back(std::move(work)); }
  // Tests only: the step does `work` instead of what the areas added (a batch job's slow work).
  void replace(Step step, std::function<void()> work) {
    works_[index(step)].clear();
    add(step, std::move(work));
  }
  // Runs every work of the step in the order added.
  void run(Step step) const {
    for (const auto& work : works_[index(step)]) work();
  }

  // Asked before the window closes; false keeps it open (a script run the user keeps going).
  void addCloseCheck(std::function<bool()> mayClose) { closeChecks_.push_back(std::move(mayClose)); }
  bool mayClose() const {
    for (const auto& check : closeChecks_)
      if (!check()) return false;
    return true;
  }

  // Asked at start-up when automatic updates are on: true when an update was installed (the
  // program then restarts).
  void addUpdateCheck(std::function<bool()> installed) { updateChecks_.push_back(std::move(installed)); }
  bool updateInstalled() const {
    for (const auto& check : updateChecks_)
      if (check()) return true;
    return false;
  }

 private:
  static std::size_t index(Step step) { return static_cast<std::size_t>(step); }

  std::array<std::vector<std::function<void()>>, kStepCount> works_;
  std::vector<std::function<bool()>> closeChecks_;
  std::vector<std::function<bool()>> updateChecks_;
};

}  // namespace tombaro
