#pragma once
// Small builders for the archive tests.

#include <initializer_list>
#include <string>

#include "archive/draw_archive.h"

namespace tombaro::test {

inline TDrawData makeDraw(int number, std::initializer_list<int> values, int extra = 0, const std::string& date = "") {
  TDrawData d;
  d.Number = number;
  int i = 0;
  for (int v : values) d.Values[i++] = static_cast<std::uint8_t>(v);
  d.Extra = static_cast<std::uint8_t>(extra);
  d.setDate(date);
  return d;
}

// Draws numbered first..last, all dated 01/01/2000; draw k has the numbers k%43+1 .. k%43+6.
inline DrawArchive numberedArchive(int first, int last, std::filesystem::path file = {}) {
  DrawArchive a(std::move(file));
  for (int k = first; k <= last; ++k) {
    const int b = k % 43;
    a.append(makeDraw(k, {b + 1, b + 2, b + 3, b + 4, b + 5, b + 6}, b + 7 > 49 ? 1 : b + 7, "01/01/2000"));
  }
  return a;
}

}  // namespace tombaro::test
