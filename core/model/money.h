#pragma once
// Money: a signed 64-bit count of 1/10000 units, shown with two decimals.

#include <cmath>
#include <cstdint>
#include <string>

namespace tombaro {

using Money = std::int64_t;
inline constexpr Money kMoneyUnit = 10000;

inline Money moneyFromFloat(long double value) { return static_cast<Money>(std::llround(value * kMoneyUnit)); }
inline long double moneyToFloat(Money m) { return static_cast<long double>(m) / kMoneyUnit; }
// "1234.50" with the current decimal separator; with `grouped`, thousands are separated too.
std::string moneyText(Money m, bool grouped = false);

}  // namespace tombaro
