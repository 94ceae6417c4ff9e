#pragma once
// What the benchmarks share: the real archive, read once.

#include "archive/draw_archive.h"
#include "archive/draws_csv.h"

namespace tombaro::bench {

inline const DrawArchive& realArchive() {
  static const DrawArchive archive = [] {
    DrawArchive a;
    importDrawsFile(a, TOMBARO_SAMPLE_DRAWS);
    return a;
  }();
  return archive;
}

}  // namespace tombaro::bench
