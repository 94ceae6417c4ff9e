#pragma once
// Generating the combination list: all combinations, the user's numbers in three ways, or a list
// file; the list file form (".lcv").

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "combs/comb_list.h"
#include "model/combinatorics.h"
#include "model/settings.h"

namespace tombaro {

enum GenerationMode {
  kGenerateAll = 0,       // every combination
  kGenerateAnyOf = 1,     // at least one of my numbers
  kGenerateOnlyFrom = 2,  // only my numbers
  kGenerateWithout = 3,   // none of my numbers
  kGenerateFromFile = 4,  // a list file
};

using NumberSet = std::bitset<256>;
// Words at "," and ";", trimmed, read as integers (0 when not one), kept when 0..255.
NumberSet parseMyNumbers(std::string_view text);

// Replaces the list. Modes 0..3 enumerate in lexicographic order; mode 4 reads `parameters` as a
// list file name. Throws Error.
void generateCombinations(CombList& list, int mode, std::string_view parameters);

// Calls f(const TCombData&) for every combination whose first number lies in first..last, in
// lexicographic order.
template <class F>
void forEachCombination(int first, int last, F&& f) {
  TCombData c;
  for (int a = first; a <= last && a <= kHighestNumber - 5; ++a) {
    c.Values[0] = static_cast<std::uint8_t>(a);
    for (int b = a + 1; b <= kHighestNumber - 4; ++b) {
      c.Values[1] = static_cast<std::uint8_t>(b);
      for (int d = b + 1; d <= kHighestNumber - 3; ++d) {
        c.Values[2] = static_cast<std::uint8_t>(d);
        for (int e = d + 1; e <= kHighestNumber - 2; ++e) {
          c.Values[3] = static_cast<std::uint8_t>(e);
          for (int g = e + 1; g <= kHighestNumber - 1; ++g) {
            c.Values[4] = static_cast<std::uint8_t>(g);
            for (int h = g + 1; h <= kHighestNumber; ++h) {
              c.Values[5] = static_cast<std::uint8_t>(h);
              f(c);
            }
          }
        }
      }
    }
  }
}

// The same combinations handed to f(block, n) in blocks of at most 4096, for the passes whose
// work per combination goes through one call per block.
template <class F>
void forEachCombinationBlock(int first, int last, F&& f) {
  constexpr std::size_t kBlock = 4096;
  TCombData block[kBlock];
  std::size_t n = 0;
  forEachCombination(first, last, [&](const TCombData& c) {
    block[n++] = c;
    if (n == kBlock) {
      f(static_cast<const TCombData*>(block), n);
      n = 0;
    }
  });
  if (n > 0) f(static_cast<const TCombData*>(block), n);
}

// Number of combinations whose first number is a: C(49 - a, 5).
inline std::uint64_t combinationsStartingWith(int a) { return binomial(kHighestNumber - a, 5); }
// Splits the first numbers 1..44 into `parts` ranges of about equal combination counts;
// range p is [bounds[p], bounds[p + 1] - 1].
std::vector<int> firstNumberBounds(int parts);

// ".lcv": one combination per line, six values joined by ";", CR LF. Reading streams the file and
// takes every line that splits into exactly six words at "," and ";" (a word that is not a number
// reads as 0), as written, and skips the others. Both throw Error.
void readCombinationFile(const std::filesystem::path& file, CombList& list);
void writeCombinationFile(const std::filesystem::path& file, const CombList& list);
// The same on the file's text.
void readCombinationText(std::string_view text, CombList& list);
std::string combinationFileText(const CombList& list);

}  // namespace tombaro
