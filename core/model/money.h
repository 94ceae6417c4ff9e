#pragma once
// Money: a signed 64-bit count of 1/10000 units, shown with two decimals.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace tombaro {

using Money = std::int64_t;
inline constexpr Money kMoneyUnit = 10000;

// The largest amount the program takes, well inside the 64-bit count.
inline constexpr long double kMaxMoneyValue = 900'000'000'000'000.0L;

// `value` must lie within ±kMaxMoneyValue (see moneyFromValue).
inline Money moneyFromFloat(long double value) { return static_cast<Money>(std::llround(value * kMoneyUnit)); }
// nullopt for a value that is not finite or lies outside ±kMaxMoneyValue.
inline std::optional<Money> moneyFromValue(long double value) {
  if (!std::isfinite(value) || std::fabs(value) > kMaxMoneyValue) return std::nullopt;
  return moneyFromFloat(value);
}
inline long double moneyToFloat(Money m) { return static_cast<long double>(m) / kMoneyUnit; }
// "1234.50" with the current decimal separator; with `grouped`, thousands are separated too.
std::string moneyText(Money m, bool grouped = false);

}  // namespace tombaro
