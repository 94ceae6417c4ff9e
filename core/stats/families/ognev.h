#pragma once
// Ognev's characteristic number of six numbers: their neighbour differences taken again and again
// until two values a, b remain; the number is |b - a|, with the two variants that turn a small
// result into the sum a + b.

#include <cstdint>
#include <vector>

#include "model/game.h"
#include "stats/stat_class.h"

namespace tombaro {

enum class OgnevRule {
  DifferenceOnly,   // |b - a|
  SumOnZeroOrOne,   // a + b when |b - a| is 0 or 1
  Dynamic,          // a + b when |b - a| is 0; the pair (1, a + b) when it is 1
};

struct OgnevNumber {
  int value = 0;
  bool pairWithOne = false;  // Dynamic rule only: the result is (1, value)
};

namespace detail {
inline int distance(int x, int y) {
  const int t = x - y;
  return t < 0 ? -t : t;
}
}  // namespace detail

// The six numbers in the order given (a draw's order matters). Written out level by level: the
// straight-line form has no branches, which the passes over all combinations need.
inline OgnevNumber ognevNumber(const std::uint8_t* six, OgnevRule rule) {
  using detail::distance;
  const int d0 = distance(six[1], six[0]), d1 = distance(six[2], six[1]), d2 = distance(six[3], six[2]),
            d3 = distance(six[4], six[3]), d4 = distance(six[5], six[4]);
  const int e0 = distance(d1, d0), e1 = distance(d2, d1), e2 = distance(d3, d2), e3 = distance(d4, d3);
  const int f0 = distance(e1, e0), f1 = distance(e2, e1), f2 = distance(e3, e2);
  const int a = distance(f1, f0), b = distance(f2, f1);
  const int c = distance(a, b);
  switch (rule) {
    case OgnevRule::DifferenceOnly: return {c, false};
    case OgnevRule::SumOnZeroOrOne: return {c <= 1 ? a + b : c, false};
    case OgnevRule::Dynamic: return {c <= 1 ? a + b : c, c == 1};
  }
  return {c, false};
}

// The numbers to play that the dynamic rule gives for a characteristic number f, after f itself:
// its multiples from f*f (or f*f*f when f*f is at most 48) stepping down by f while above f, those
// within 1..49. So 4 gives 48, 44, .., 8; 10 gives 40, 30, 20; 1, 0 and anything above 24 none.
template <class F>
void forEachOgnevMultiple(int f, F&& play) {
  if (f <= 0) return;
  int v = f * f > 48 ? f * f : f * f * f;
  if (v > kHighestNumber) v -= (v - kHighestNumber + f - 1) / f * f;  // skip straight to 49 or below
  for (; v > f; v -= f) play(v);
}

// Installed with the combination-value family (comb_values.cpp).
void installOgnevClasses(std::vector<StatClassInfo>& table);

}  // namespace tombaro
