#include <gtest/gtest.h>

#include "base/error.h"
#include "base/format.h"

using namespace tombaro;

namespace {
struct DecimalComma {
  DecimalComma() { setNumberFormat({',', " "}); }
  ~DecimalComma() { setNumberFormat({}); }
};
}  // namespace

TEST(Format, DelphiSequences) {
  EXPECT_EQ(fmt("Ошибка!\r\r%s", "нет файла"), "Ошибка!\r\rнет файла");
  EXPECT_EQ(fmt("%d записи", 12), "12 записи");
  EXPECT_EQ(fmt("%.2d/%.2d/%.4d", 5, 1, 998), "05/01/0998");
  EXPECT_EQ(fmt("%.3d", -5), "-005");
  EXPECT_EQ(fmt("%.6d", 42), "000042");
  EXPECT_EQ(fmt("%1:s-%0:s", "a", "b"), "b-a");
  EXPECT_EQ(fmt("%0:s %s", "a", "b"), "a b");  // unindexed continues after the index
  EXPECT_EQ(fmt("100%%"), "100%");
  EXPECT_EQ(fmt("%.2f", 2.5), "2.50");
  EXPECT_EQ(fmt("%.5f", 1.0 / 3), "0.33333");
  EXPECT_EQ(fmt("%f", 1.005), "1.00");  // the binary value is below the tie
  EXPECT_EQ(fmt("%.2f", 0.125), "0.12");  // an exact tie goes to even
  EXPECT_EQ(fmt("%5d|%-5d|", 42, 42), "   42|42   |");
  EXPECT_EQ(fmt("%.3s", "Привет"), "При");
  EXPECT_EQ(fmt("%6s", "Да"), "    Да");
  EXPECT_EQ(fmt("%x", 255), "FF");
  EXPECT_EQ(fmt("%*d", 4, 7), "   7");
  EXPECT_EQ(fmt("%d", -2147483647LL - 1), "-2147483648");
}

TEST(Format, UsesTheUsersDecimalSeparator) {
  DecimalComma comma;
  EXPECT_EQ(fmt("%.2f", 1234.5), "1234,50");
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
  EXPECT_EQ(formatFixed(-0.001, 2), "0.00");
  EXPECT_EQ(formatFixed(2.675, 2, ','), "2,67");
  EXPECT_EQ(groupThousands("-1234567.5", ",", '.'), "-1,234,567.5");
}
