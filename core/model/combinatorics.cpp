/*
 * Computes exact binomial coefficients with 128-bit intermediates and derives the game's counts
 * from them: combinations holding a number, combinations sharing numbers with a set, matches with
 * one draw, and the cached match distribution.
 */
#include "model/combinatorics.h"

#include "model/game.h"

namespace tombaro {

std::uint32_t binomial(int n, int k) {
  if (k >= n) return 1;
  if (k < 0) return 0;
  // Symmetry keeps the loop to at most n / 2 steps.
  if (k > n - k) k = n - k;
  unsigned __int128 r = 1;
  // Each intermediate is C(n - k + i, i), so the division is exact. C(49, 6) runs 44, 990, 15180,
  // 178365, 1712304, 13983816.
  for (int i = 1; i <= k; ++i) r = r * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
  return static_cast<std::uint32_t>(r);
}

std::uint64_t choose(int n, int k) { return (k < 0 || k > n) ? 0 : binomial(n, k); }

std::uint64_t combinationsWithNumber() { return choose(kHighestNumber - 1, kNumbersPerDraw - 1); }

std::uint64_t combinationsWithShare(int s, int m) {
  return choose(s, m) * choose(kHighestNumber - s, kNumbersPerDraw - m);
}

std::uint32_t matches(int n, int m, int k) {
  if (k >= n) return 1;
  return binomial(m, k) * binomial(n - m, m - k);
}

std::int64_t ascendingSum(std::int64_t a, std::int64_t c) { return c * a + c * (c - 1) / 2; }
std::int64_t descendingSum(std::int64_t a, std::int64_t c) { return c * a - c * (c - 1) / 2; }

const MatchesDistribution& matchesDistribution() {
  // The distribution is built on first use and then shared; its probabilities are counts over
  // C(49, 6).
  static const MatchesDistribution d = [] {
    MatchesDistribution r;
    const double total = binomial(kHighestNumber, kNumbersPerDraw);
    for (int k = 0; k <= kNumbersPerDraw; ++k) {
      r.counts[k] = matches(kHighestNumber, kNumbersPerDraw, k);
      r.probabilities[k] = r.counts[k] / total;
    }
    return r;
  }();
  return d;
}

}  // namespace tombaro
