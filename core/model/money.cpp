/*
 * Formats a Money count, kept in 1/10000 units, as text with two decimals and the current number
 * format's separators.
 */
#include "model/money.h"

#include <cstdlib>

#include "base/format.h"

namespace tombaro {

std::string moneyText(Money m, bool grouped) {
  // Exact: two decimals from the integer count, rounded half away from zero.
  const bool negative = m < 0;
  const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(m) : static_cast<unsigned long long>(m);
  // The magnitude is rounded half up to cents, e.g. 12350 units give (12350+50)/100 = 124, shown
  // "1.24"; the sign is put back afterwards, so a negative amount that rounds to zero gets no
  // minus sign.
  const unsigned long long cents = (a + 50) / 100;
  const auto& nf = numberFormat();
  std::string whole = std::to_string(cents / 100);
  std::string frac = std::to_string(cents % 100);
  if (frac.size() < 2) frac.insert(0, "0");
  std::string s = whole + nf.decimalSeparator + frac;
  if (grouped) s = groupThousands(s, nf.thousandSeparator, nf.decimalSeparator);
  return (negative && cents != 0 ? "-" : "") + s;
}

}  // namespace tombaro
