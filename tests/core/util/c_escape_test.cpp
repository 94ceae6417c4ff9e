/*
 * Checks the C-style escaping used by the protocol, the strict base64 decoder and the UTF-8 check,
 * each with inputs they accept and inputs they refuse.
 */
#include <gtest/gtest.h>

#include "util/base64.h"
#include "util/c_escape.h"
#include "base/text.h"

using namespace tombaro;

TEST(CEscape, WritesTheProtocolsEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\0\1\2\3\4\5\6", 7), "\\0\\1\\2\\3\\4\\5\\6"},
      {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
      {"\x1b", "\\e"},
      {"\"'?\\", "\\\"\\'\\?\\\\"},
      {"Тираж №5 \x0e\x1a\x1f\x7f", "Тираж №5 \x0e\x1a\x1f\x7f"},  // other bytes as they are
  };
  for (const auto& [text, escaped] : cases) {
    EXPECT_EQ(cEscape(text), escaped);
    EXPECT_EQ(cUnescape(escaped), text);
  }
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // All 256 byte values must survive escaping and unescaping, so the bytes that have no escape
  // pass through unchanged.
  EXPECT_EQ(cUnescape(cEscape(all)), all);
}

TEST(CEscape, RefusesUnknownEscapesAndALoneBackslash) {
  for (const char* bad : {"\\", "abc\\", "\\x41", "\\7", "\\E", "\\ ", "\\\\\\"}) EXPECT_FALSE(cUnescape(bad)) << bad;
  // An escape takes exactly one character, so "\01" is a zero byte followed by a plain '1'.
  EXPECT_EQ(cUnescape("\\01"), std::string("\0" "1", 2));  // one character after the backslash
}

TEST(Base64Strict, AcceptsOnlyTheEncodersForm) {
  EXPECT_EQ(base64DecodeStrict("MS4yLjMuNA=="), "1.2.3.4");
  EXPECT_EQ(base64DecodeStrict("+/+/"), base64Decode("+/+/"));
  EXPECT_EQ(base64DecodeStrict(""), "");
  // Refused here: missing padding, a space, a line break, padding inside the text, too much
  // padding and a character outside the alphabet.
  for (const char* bad : {"MS4yLjMuNA", "MS4y LjMuNA==", "MS4y\r\nLjMu", "MS=y", "M===", "MS4*"}) {
    EXPECT_FALSE(base64DecodeStrict(bad)) << bad;
  }
}

TEST(Utf8, WellFormedOnly) {
  for (const char* good : {"", "abc", "Ёлка", "€", "\xf0\x9f\x8e\xb2", "\xef\xbf\xbf"}) EXPECT_TRUE(isValidUtf8(good)) << good;
  for (const char* bad : {"\xff", "\xd0", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80",
                          "a\xe2\x82"}) {
    EXPECT_FALSE(isValidUtf8(bad)) << bad;
  }
}
