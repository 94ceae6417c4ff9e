/*
 * Tests the marker-based extractors: extractBetween returns the trimmed text between an opening
 * and a closing marker, and its consuming form also cuts the text up to the end of the closing
 * marker. extractToNextMarker splits text into the pieces between repeated markers, and
 * extractNested applies a second pair inside the first pair's content. Markers match with a-z
 * folded, and MissingClose decides whether a missing closing marker throws, yields an empty result
 * or runs to the end of the text.
 */
#include "util/extract.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "util/base64.h"

namespace tombaro {
namespace {

TEST(Extract, UpperCaseMarkersMatchLowerCaseTextAndConsumeUpToTheCloseMarker) {
  EXPECT_EQ(extractBetween("xx<a>CONTENT</a>yy", "<A>", "</A>", MissingClose::Strict), "CONTENT");
  std::string text = "xx<a>CONTENT</a>yy";
  EXPECT_EQ(extractBetweenAndConsume(text, "<A>", "</A>", MissingClose::Strict), "CONTENT");
  // Consuming removes everything through the closing marker, including the text before the opening
  // one.
  EXPECT_EQ(text, "yy");
}

TEST(Extract, AbsentOpeningMarkerIsEmptyInEveryModeAndLeavesTheText) {
  for (auto mode : {MissingClose::Strict, MissingClose::Lenient, MissingClose::ToEnd}) {
    std::string text = "no markers <b>here</b>";
    EXPECT_EQ(extractBetween(text, "<a>", "</a>", mode), "");
    EXPECT_EQ(extractBetweenAndConsume(text, "<a>", "</a>", mode), "");
    EXPECT_EQ(text, "no markers <b>here</b>");
  }
}

TEST(Extract, MissingClosingMarkerByMode) {
  const std::string whole = "head<a>  rest of it \r\n";
  try {
    extractBetween(whole, "<a>", "</a>", MissingClose::Strict);
    FAIL() << "strict mode must fail";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Не удалось найти пару идентификаторов \"<a>\" - \"</a>\" в тексте\r\r[" + whole + "]!");
  }
  std::string lenient = whole;
  EXPECT_EQ(extractBetweenAndConsume(lenient, "<a>", "</a>", MissingClose::Lenient), "");
  // Lenient mode gives an empty result and leaves the text untouched, just as an absent opening
  // marker does.
  EXPECT_EQ(lenient, whole);
  std::string toEnd = whole;
  // ToEnd takes the rest after the opening marker, trimmed of its spaces and line end, and
  // consumes all of it.
  EXPECT_EQ(extractBetweenAndConsume(toEnd, "<a>", "</a>", MissingClose::ToEnd), "rest of it");
  EXPECT_EQ(toEnd, "");
  // An empty closing marker runs to the end as well, in strict mode too.
  EXPECT_EQ(extractBetween(whole, "<A>", "", MissingClose::Strict), "rest of it");
}

TEST(Extract, ConsumingLoopWalksRepeatedBlocks) {
  std::string text = "<ul><li> 7 </li><li>12</li><li>\"49\"</li></ul>";
  std::vector<std::string> values;
  // The loop stops at the first empty result, which comes once no <li> is left; the values come
  // back trimmed and with their enclosing quotes removed.
  for (std::string v; !(v = extractBetweenAndConsume(text, "<li>", "</li>")).empty();) values.push_back(v);
  EXPECT_EQ(values, (std::vector<std::string>{"7", "12", "49"}));
  EXPECT_EQ(text, "</ul>");
}

TEST(Extract, CaseFoldingIsForLatinLettersOnly) {
  // "<ТЕГ>" in Cyrillic does not match "<тег>": only a-z fold.
  EXPECT_EQ(extractBetween("<тег>x</тег>", "<ТЕГ>", "</ТЕГ>"), "");
  EXPECT_EQ(extractBetween("<тег>x</тег>", "<тег>", "</тег>"), "x");
  EXPECT_EQ(extractBetween("<Div ID=\"q\">ü</DIV>", "<div id=\"Q\">", "</div>"), "ü");
}

TEST(Extract, ToNextMarkerSplitsRowsAndEscapes) {
  std::string rows = "<tbody><tr>a</tr><TR>b</tr>\n<tr>c</tr></tbody>";
  std::vector<std::string> got;
  for (std::string r; !(r = extractToNextMarker(rows, "<tr>")).empty();) got.push_back(r);
  // Each piece runs from just after one marker to the next marker in any case, or to the end; the
  // text before the first marker is dropped and the newline before the third <tr> is trimmed.
  EXPECT_EQ(got, (std::vector<std::string>{"a</tr>", "b</tr>", "c</tr></tbody>"}));
  EXPECT_EQ(rows, "");

  std::string escapes = R"(\x4d\x54\x49)";
  std::string hex;
  for (std::string h; !(h = extractToNextMarker(escapes, "\\x")).empty();) hex += h + ",";
  EXPECT_EQ(hex, "4d,54,49,");

  std::string none = "abc";
  EXPECT_EQ(extractToNextMarker(none, "<tr>"), "");
  EXPECT_EQ(none, "abc");
}

TEST(Extract, NestedTakesTheInnerPairOfTheOuterContent) {
  const std::string page = R"(<div style="display:none" data-ofs="12"></div>)";
  // The outer pair leaves ofs="12">, from which the inner pair =" and " takes 12.
  EXPECT_EQ(extractNested(page, "<div style=\"display:none\" data-", "</div>", "=\"", "\""), "12");
  // The outer closing marker is absent, so the call throws.
  EXPECT_THROW(extractNested("<p>x</p><ul>1", "<p>", "</div>", "<ul>", "</ul>"), Error);
}

TEST(Extract, Unquote) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"\"a\"\"b\"", "a\"b"},     // enclosed: doubled quote becomes one
      {"\"a\"b\"", "ab"},         // a lone inner quote goes
      {"\"abc", "\"abc"},         // a quote at one end only stays
      {"abc\"", "abc\""},
      {"  \"x\"  ", "x"},         // trimmed first
      {"\"\"", ""},
      {"\"", "\""},
      {"a\"\"b", "a\"\"b"},       // not enclosed: unchanged
      {"\"\"\"\"", "\""},
  };
  for (const auto& c : cases) EXPECT_EQ(unquote(c.in), c.out) << c.in;
}

TEST(Extract, TrimmingRemovesControlCharacters) {
  // The 14 bytes include the trailing zero byte, which is trimmed like the other control
  // characters.
  EXPECT_EQ(extractBetween(std::string("<a>\x01\t x \x1f\x00</a>", 14), "<a>", "</a>"), "x");
}

TEST(Base64, RoundTripAndBadInput) {
  for (std::string s : {"", "a", "ab", "abc", "abcd", "1.2.3.4"}) EXPECT_EQ(base64Decode(base64Encode(s)), s);
  EXPECT_EQ(base64Encode("1.2.3.4"), "MS4yLjMuNA==");
  EXPECT_EQ(base64Decode("MS4yLjMuNA"), "1.2.3.4");
  EXPECT_FALSE(base64Decode("MS4y*").has_value());
}

}  // namespace
}  // namespace tombaro
