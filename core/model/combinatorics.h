#pragma once
// Exact combinatorics of the game.

#include <cstdint>

namespace tombaro {

// C(n, k); 1 when k >= n.
std::uint32_t binomial(int n, int k);

// C(n, k) as counting knows it: 0 when k < 0 or k > n.
std::uint64_t choose(int n, int k);
// Combinations of the game holding a given number: C(48, 5).
std::uint64_t combinationsWithNumber();
// Combinations of the game with exactly m of their six numbers among s given numbers:
// C(s, m) * C(49 - s, 6 - m).
std::uint64_t combinationsWithShare(int s, int m);

// Number of m-number combinations out of n sharing exactly k numbers with one m-number draw:
// C(m, k) * C(n - m, m - k); 1 when k >= n.
std::uint32_t matches(int n, int m, int k);

// Sum of the first c terms of a, a+1, a+2, ... and of a, a-1, a-2, ...
std::int64_t ascendingSum(std::int64_t a, std::int64_t c);
std::int64_t descendingSum(std::int64_t a, std::int64_t c);

// a div b rounded up, for positive b.
constexpr int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace tombaro
