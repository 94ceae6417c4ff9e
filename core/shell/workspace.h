#pragma once
// What the program works on while it runs: the draw archive with its offset, the method registry,
// the combination list with its undo copy and log of applied filters, and the combinations
// buffer. The main window's controller owns one.

#include "archive/draw_archive.h"
#include "base/paths.h"
#include "combs/comb_commands.h"
#include "combs/comb_list.h"
#include "combs/filtering.h"
#include "scripts/script.h"
#include "stats/stat_list.h"

namespace tombaro {

struct Workspace {
  explicit Workspace(const DataPaths& paths)
      : archive(paths.archive()), buffer(paths.dataFile(".~buff")), script(paths.script()) {}

  DrawArchive archive;
  TStatList registry;
  CombLists combs;
  FilterLog filterLog;
  CombinationBuffer buffer;
  Script script;

  // Index of the newest draw the analyses use.
  int newestInUse() const { return newestDrawInUse(archive.size(), archive.offset()); }
};

}  // namespace tombaro
