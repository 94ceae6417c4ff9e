#include "reply.h"

#include <charconv>

#include "util/base64.h"

namespace tombaro::server {

namespace {

void openTag(std::string& out, std::string_view tag) {
  out += "\n<";
  out += tag;
  out += '>';
}

void closeTag(std::string& out, std::string_view tag) {
  out += "</";
  out += tag;
  out += '>';
}

void appendDigits(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  for (int pad = width - static_cast<int>(end - buffer); pad > 0; --pad) out += '0';
  out.append(buffer, end);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(std::int64_t days, std::int64_t& y, int& m, int& d) {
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

// Two digits of 0..99.
void appendTwoDigits(std::string& out, std::int64_t value) {
  const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  out.append(digits, 2);
}

void appendUtc(std::string& out, std::int64_t unixTime) {
  std::int64_t days = unixTime / 86400, seconds = unixTime % 86400;
  if (seconds < 0) seconds += 86400, --days;
  std::int64_t y;
  int m, d;
  civilFromDays(days, y, m, d);
  appendDigits(out, y, 4);
  out += '-';
  appendTwoDigits(out, m);
  out += '-';
  appendTwoDigits(out, d);
  out += ' ';
  appendTwoDigits(out, seconds / 3600);
  out += ':';
  appendTwoDigits(out, seconds / 60 % 60);
  out += ':';
  appendTwoDigits(out, seconds % 60);
}

}  // namespace

Reply::Reply(std::size_t reserveBytes) {
  text_.reserve(reserveBytes);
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
  if (unixTime >= 0) appendUtc(text_, unixTime);
  closeTag(text_, tag);
  return *this;
}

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
