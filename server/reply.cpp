/*
 * Builds a catalogue reply as one growing string. The constructor opens the result, beginRow and
 * endRow bracket each row, each field method appends one tagged value, and finish closes the
 * result and moves the text out. Values go in unescaped: numbers through to_chars, bytes through
 * Base64, and times as UTC text computed here.
 */
#include "reply.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "util/base64.h"

namespace tombaro::server {

namespace {

// Tags are short names; each is written with one append: `lead` ("\n<" or "</"), the tag, ">".
constexpr std::size_t kLongestTag = 32;

void appendTag(std::string& out, const char (&lead)[3], std::string_view tag) {
  // Holds the two lead characters, up to 32 tag characters and ">"; longer tags are cut to 32.
  // Example: openTag of "id" appends the five bytes "\n<id>".
  char buffer[kLongestTag + 3] = {lead[0], lead[1]};
  const std::size_t n = std::min(tag.size(), kLongestTag);
  std::memcpy(buffer + 2, tag.data(), n);
  buffer[n + 2] = '>';
  out.append(buffer, n + 3);
}

void openTag(std::string& out, std::string_view tag) { appendTag(out, "\n<", tag); }
void closeTag(std::string& out, std::string_view tag) { appendTag(out, "</", tag); }

void appendDigits(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Zeros go before the digits up to `width`, and width 0 pads nothing.
  for (int pad = width - static_cast<int>(end - buffer); pad > 0; --pad) out += '0';
  out.append(buffer, end);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(std::int64_t days, std::int64_t& y, int& m, int& d) {
  // Months are counted from March here, so February with its leap day ends each year. Trace for 0:
  // days 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, giving d 1, m 1 and y 369 + 1600 + 1
  // = 1970.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// Two digits of 0..99 at p.
void putTwoDigits(char* p, std::int64_t value) {
  p[0] = static_cast<char>('0' + value / 10);
  p[1] = static_cast<char>('0' + value % 10);
}

void appendUtc(std::string& out, std::int64_t unixTime) {
  std::int64_t days = unixTime / 86400, seconds = unixTime % 86400;
  // Division truncates toward zero, so a negative time leaves negative seconds; borrowing a day
  // turns -1 into 1969-12-31 23:59:59.
  if (seconds < 0) seconds += 86400, --days;
  std::int64_t y;
  int m, d;
  civilFromDays(days, y, m, d);
  y = std::clamp<std::int64_t>(y, 0, 9999);  // the form holds four digits; the server's times are far inside
  char text[] = "0000-00-00 00:00:00";
  putTwoDigits(text, y / 100);
  putTwoDigits(text + 2, y % 100);
  putTwoDigits(text + 5, m);
  putTwoDigits(text + 8, d);
  putTwoDigits(text + 11, seconds / 3600);
  putTwoDigits(text + 14, seconds / 60 % 60);
  putTwoDigits(text + 17, seconds % 60);
  out.append(text, 19);
}

}  // namespace

Reply::Reply(std::size_t reserveBytes) {
  text_.reserve(reserveBytes);
  // Capacity is reserved first so that the whole reply can grow in place after the opening tag.
  text_ = "<result>";
}

void Reply::beginRow() { text_ += "\n<row>"; }

void Reply::endRow() { text_ += "\n</row>"; }

Reply& Reply::field(std::string_view tag, std::string_view value) {
  openTag(text_, tag);
  text_ += value;
  closeTag(text_, tag);
  return *this;
}

Reply& Reply::field(std::string_view tag, std::int64_t value) {
  openTag(text_, tag);
  appendDigits(text_, value, 0);
  closeTag(text_, tag);
  return *this;
}

Reply& Reply::base64Field(std::string_view tag, std::string_view bytes) {
  openTag(text_, tag);
  base64Append(text_, bytes);
  closeTag(text_, tag);
  return *this;
}

Reply& Reply::timeField(std::string_view tag, std::int64_t unixTime) {
  openTag(text_, tag);
  // A negative time writes an empty element, which is the reply's form of no time.
  if (unixTime >= 0) appendUtc(text_, unixTime);
  closeTag(text_, tag);
  return *this;
}

// Callable only on an rvalue, so a Reply is spent once its text has been moved out.
std::string Reply::finish() && {
  text_ += "\n</result>\n";
  return std::move(text_);
}

std::string Reply::refusal(std::string_view text) { return single("error", text); }

std::string formatUtc(std::int64_t unixTime) {
  std::string out;
  appendUtc(out, unixTime);
  return out;
}

}  // namespace tombaro::server
