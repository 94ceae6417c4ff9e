/*
 * Checks the text helpers: conversion between UTF-8 and the single-byte Windows-1251 code page,
 * parsing of integers and decimal numbers from user text, and case-insensitive comparison,
 * splitting and trimming.
 */
#include <gtest/gtest.h>

#include "base/codec.h"
#include "base/text.h"

using namespace tombaro;

TEST(Codec, Cp1251RoundTrip) {
  const std::string utf8 = "Архив тиражей: ёЁ №«»€ – test";
  const std::string bytes = utf8ToCp1251(utf8);
  // Every character of the sample has a code in the page, so the byte count equals the number of
  // UTF-8 characters.
  EXPECT_EQ(bytes.size(), utf8Length(utf8));
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC0);  // А
  EXPECT_EQ(cp1251ToUtf8(bytes), utf8);
  // Each character the page lacks becomes one question mark.
  EXPECT_EQ(utf8ToCp1251("日本"), "??");
  EXPECT_EQ(charactersWithoutCp1251(utf8), "");
  EXPECT_EQ(charactersWithoutCp1251("a日b本日\xFF" "c"), "日本\xEF\xBF\xBD");  // each once, a bad byte as U+FFFD
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // All 256 byte values must survive the trip to UTF-8 and back.
  EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all)), all);
}

TEST(Text, IntegerParsing) {
  EXPECT_EQ(parseInt("42"), 42);
  EXPECT_EQ(parseInt(" -7"), -7);
  EXPECT_EQ(parseInt("$1F"), 31);
  EXPECT_EQ(parseInt("0x10"), 16);
  EXPECT_EQ(parseInt("12a"), std::nullopt);
  EXPECT_EQ(parseInt(""), std::nullopt);
  // 2147483648 is one past the 32-bit maximum and is refused, while -2147483648 still fits.
  EXPECT_EQ(parseInt("2147483648"), std::nullopt);
  EXPECT_EQ(parseInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(parseIntOr("x", 9), 9);
}

TEST(Text, FloatParsingTakesEitherDecimalPoint) {
  EXPECT_EQ(parseFloat("1.5"), 1.5L);
  EXPECT_EQ(parseFloat(" 1,5 "), 1.5L);
  EXPECT_EQ(parseFloat("-0,25"), -0.25L);
  EXPECT_EQ(parseFloat("1e3"), 1000.0L);
  EXPECT_EQ(parseFloat("1.2.3"), std::nullopt);
  EXPECT_EQ(parseFloat("abc"), std::nullopt);
  EXPECT_EQ(parseFloat(""), std::nullopt);
}

TEST(Text, CaseFoldingAndSplitting) {
  EXPECT_TRUE(iequalsUtf8("Среднее значение", "СРЕДНЕЕ значение"));
  EXPECT_TRUE(iequalsAscii("GLOBAL", "global"));
  // Here the empty field between the two commas counts, giving three parts.
  EXPECT_EQ(split("a,,b", ",").size(), 3u);
  // Words as fields are found: runs of the separator are one, blank words count, all trimmed.
  EXPECT_EQ(trimmedWords("||a | |b c||", '|'), (std::vector<std::string_view>{"a", "", "b c"}));
  EXPECT_EQ(trimmedWords("a|b|c", '|', 2), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_TRUE(trimmedWords("###", '#').empty());
  EXPECT_EQ(trim("  x \r\n"), "x");
  EXPECT_EQ(utf8Left("Привет", 2), "Пр");
}
