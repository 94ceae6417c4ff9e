#pragma once
// What the program works on while it runs, the same for the window and the command line: the
// draw archive with its offset, the method registry with the analysis settings, the combination
// list with its undo copy and log of applied filters, the combinations buffer, the current script,
// the stakes, the rating, the regular table rules, the wheel systems catalogue, the online script
// catalogue, the proxy of the downloads and the display options the analyses read. Its notifier
// carries every change of them to whatever shows it (base/notifier.h).
// The main window's controller owns one; the command line makes one per command.

#include "archive/draw_archive.h"
#include "base/host.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "combs/comb_commands.h"
#include "combs/comb_list.h"
#include "combs/filtering.h"
#include "net/download_proxy.h"
#include "ratings/ratings.h"
#include "runner/runner.h"
#include "scripts/script.h"
#include "scripts/script_library.h"
#include "stakes/stakes.h"
#include "stats/stat_list.h"
#include "tables/tables.h"
#include "wheels/systems.h"

namespace tombaro {

// What the registry's help links and names files are in.
struct RegistryLanguage {
  std::filesystem::path manualFolder;  // the program's manual, empty when there is none
  std::string abbreviation = "RUS";    // the interface language
};

class Workspace {
 public:
  explicit Workspace(const DataPaths& paths);
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  Notifier changes;  // first: the objects below raise their changes through it
  DrawArchive archive;
  TStatList registry;
  CombLists combs;
  FilterLog filterLog;
  CombinationBuffer buffer;
  Script script;
  Stakes stakes;  // the stakes file, held open from start-up to shut-down in the program
  Ratings ratings;  // the rating rows; the stakes' check adds to them once connectRatings joined the two
  Tables tables;  // the regular table rules, held while their tab shows
  net::DownloadProxy proxy;
  SystemsCatalogue systems;  // the wheel systems catalogue and the downloaded systems
  ScriptLibrary library;     // the online script catalogue's list
  RunState scriptRun;        // the script runner's state while a forecast or test runs

  // Index of the newest draw the analyses use.
  int newestInUse() const { return newestDrawInUse(archive.size(), archive.offset()); }

  // The draws' numbers in ascending order instead of drawn order (layout key SortedDraws): the draw
  // list shows them so and the analyses take them so. A change raises SettingsChanged.
  bool sortedDraws() const { return sortedDraws_; }
  void setSortedDraws(bool sorted);

  // The registry over the archive, as both fronts set it up: the analysis settings already read
  // (TStatList::readSettings), every method registered, the program's method names file read with
  // its options (favourites, own titles, display options). Raises RegistryChanged.
  void prepareRegistry(const DataPaths& paths, Host& host, const RegistryLanguage& language = {});
  // After the analysis settings changed: registered again, keeping favourites and own titles.
  // Raises RegistryChanged.
  void registerMethodsAgain(const DataPaths& paths, Host& host);

 private:
  bool sortedDraws_ = false;
};

}  // namespace tombaro
