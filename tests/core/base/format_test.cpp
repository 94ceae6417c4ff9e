/*
 * Tests fmt, which follows Delphi format sequences: zero padding through precision on %d, indexed
 * arguments, %n grouping and the user's decimal separator. Mismatched or missing arguments throw
 * ConvertError instead of converting. formatFixed is checked against std::to_chars over fixed,
 * derived and pseudo-random values so rounding on the exact binary value matches. DecimalComma
 * switches the number format for one test and restores the default when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "base/error.h"
#include "base/format.h"

using namespace tombaro;

namespace {
struct DecimalComma {
  // Restoring in the destructor keeps the comma format from leaking into later tests, even when an
  // ASSERT leaves the test early.
  DecimalComma() { setNumberFormat({',', " "}); }
  ~DecimalComma() { setNumberFormat({}); }
};
}  // namespace

TEST(Format, DelphiSequences) {
  EXPECT_EQ(fmt("Ошибка!\r\r%s", "нет файла"), "Ошибка!\r\rнет файла");
  EXPECT_EQ(fmt("%d записи", 12), "12 записи");
  EXPECT_EQ(fmt("%.2d/%.2d/%.4d", 5, 1, 998), "05/01/0998");
  // Precision on %d counts digits only, with the sign placed before the zeros: -5 at .3 gives
  // -005.
  EXPECT_EQ(fmt("%.3d", -5), "-005");
  EXPECT_EQ(fmt("%.6d", 42), "000042");
  EXPECT_EQ(fmt("%1:s-%0:s", "a", "b"), "b-a");
  // An index sets the position, and a later unindexed spec takes the argument after it.
  EXPECT_EQ(fmt("%0:s %s", "a", "b"), "a b");  // unindexed continues after the index
  EXPECT_EQ(fmt("100%%"), "100%");
  EXPECT_EQ(fmt("%.2f", 2.5), "2.50");
  EXPECT_EQ(fmt("%.5f", 1.0 / 3), "0.33333");
  // %f without a precision gives two decimals; 1.005 is stored slightly below 1.005, so it rounds
  // down.
  EXPECT_EQ(fmt("%f", 1.005), "1.00");  // the binary value is below the tie
  EXPECT_EQ(fmt("%.2f", 0.125), "0.12");  // an exact tie goes to even
  EXPECT_EQ(fmt("%5d|%-5d|", 42, 42), "   42|42   |");
  EXPECT_EQ(fmt("%.3s", "Привет"), "При");
  EXPECT_EQ(fmt("%6s", "Да"), "    Да");
  EXPECT_EQ(fmt("%x", 255), "FF");
  // %x prints uppercase hex, and * takes the width from the next argument, here 4.
  EXPECT_EQ(fmt("%*d", 4, 7), "   7");
  EXPECT_EQ(fmt("%d", -2147483647LL - 1), "-2147483648");
}

TEST(Format, UsesTheUsersDecimalSeparator) {
  DecimalComma comma;
  EXPECT_EQ(fmt("%.2f", 1234.5), "1234,50");
  // %n groups thousands with the set separator, a space here, and keeps two decimals.
  EXPECT_EQ(fmt("%n", 1234567.891), "1 234 567,89");
  EXPECT_EQ(fmt("%g", 0.5), "0,5");
}

TEST(Format, WrongArgumentsAreErrors) {
  EXPECT_THROW(fmt("%d", "text"), ConvertError);
  EXPECT_THROW(fmt("%s", 5), ConvertError);
  EXPECT_THROW(fmt("%s %s", "one"), ConvertError);
  EXPECT_THROW(fmt("%d", 1.5), ConvertError);
}

TEST(Format, ShortestAndFixed) {
  EXPECT_EQ(formatShortest(0.1), "0.1");
  EXPECT_EQ(formatShortest(4), "4");
  EXPECT_EQ(formatShortest(-3.25), "-3.25");
  EXPECT_EQ(formatShortest(0), "0");
  // A negative value that rounds to zero loses its minus sign; 2.675 is stored below the tie, so
  // it rounds down to 2,67 with the given comma.
  EXPECT_EQ(formatFixed(-0.001, 2), "0.00");
  EXPECT_EQ(formatFixed(2.675, 2, ','), "2,67");
  EXPECT_EQ(groupThousands("-1234567.5", ",", '.'), "-1,234,567.5");
}

// The fixed form is built without printf; it must give what std::to_chars gives, ties to even on
// the exact binary value included, for the values the tables show (ratios, percentages, weights).
TEST(Format, FixedEqualsToChars) {
  auto reference = [](long double v, int decimals) {
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    // to_chars keeps the minus on a value that rounds to zero; the reference drops it when only
    // minus, zero and point remain, to match formatFixed.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
  };
  std::vector<long double> values = {0.0L, -0.0L, 0.5L, 1.5L, 2.5L, 0.125L, 0.375L, 2.675L, 1e-30L, -1e-30L,
                                     9.2233720368547758e18L, 123456789.987654321L, 0.000005L, 0.0000049999L};
  // a runs from -400 to 400 in steps of 7, and the eight divisors give ratios scaled by 100, many
  // of them non-terminating in binary.
  for (long long a = -400; a <= 400; a += 7)
    for (long long b : {1LL, 3LL, 7LL, 8LL, 100LL, 3622LL, 47873LL, 13983816LL})
      values.push_back(static_cast<long double>(a) * 100 / b);
  std::uint64_t x = 88172645463325252ULL;
  for (int i = 0; i < 2000; ++i) {  // xorshift: mantissas with every bit used
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // The exponent x % 90 - 100 lies between -100 and -11, so the 64-bit value is scaled to
    // fractions and to numbers far too large to hold exactly in the decimals tested.
    values.push_back(std::ldexp(static_cast<long double>(x), static_cast<int>(x % 90) - 100));
  }
  for (long double v : values)
    for (int decimals : {0, 1, 2, 4, 5, 18}) {
      SCOPED_TRACE(testing::Message() << static_cast<double>(v) << " " << decimals);
      EXPECT_EQ(formatFixed(v, decimals), reference(v, decimals));
      EXPECT_EQ(formatFixed(-v, decimals), reference(-v, decimals));
    }
}
