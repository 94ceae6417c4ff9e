/*
 * Converts between "yyyy-mm-dd hh:nn:ss" texts and instants in seconds. parseUtcTime checks the
 * layout strictly and converts through timegm. utcTimeText and localTimeText format through
 * gmtime_r and localtime_r. parseLocalTime reads fixed positions leniently and converts through
 * mktime.
 */
#include "util/utc_time.h"

#include <ctime>

#include "base/format.h"
#include "base/text.h"

namespace tombaro {

namespace {

bool allDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string timeText(const std::tm& t) {
  return fmt("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
             t.tm_sec);
}

}  // namespace
std::optional<std::int64_t> parseUtcTime(std::string_view text) {
  text = trimView(text);
  // Blank text means no time and gives the instant 0, not nullopt.
  if (text.empty()) return 0;
  // yyyy-mm-dd hh:nn:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const std::string_view parts[] = {text.substr(0, 4),  text.substr(5, 2),  text.substr(8, 2),
                                    text.substr(11, 2), text.substr(14, 2), text.substr(17, 2)};
  for (auto p : parts)
    if (!allDigits(p)) return std::nullopt;
  std::tm t{};
  t.tm_year = parseIntOr(parts[0], 0) - 1900;
  t.tm_mon = parseIntOr(parts[1], 0) - 1;
  t.tm_mday = parseIntOr(parts[2], 0);
  t.tm_hour = parseIntOr(parts[3], 0);
  t.tm_min = parseIntOr(parts[4], 0);
  t.tm_sec = parseIntOr(parts[5], 0);
  // The day is only checked against 1..31, not against its month, so timegm rolls a 30th of
  // February over into March.
  if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
      t.tm_sec > 59)
    return std::nullopt;
  return static_cast<std::int64_t>(timegm(&t));
}

std::string utcTimeText(std::int64_t instant) {
  const std::time_t tt = static_cast<std::time_t>(instant);
  std::tm t{};
  gmtime_r(&tt, &t);
  return timeText(t);
}

std::string localTimeText(std::int64_t instant) {
  // Instants of 0 or less mean no time and show as empty text.
  if (instant <= 0) return {};
  const std::time_t tt = static_cast<std::time_t>(instant);
  std::tm t{};
  localtime_r(&tt, &t);
  return timeText(t);
}

std::int64_t parseLocalTime(std::string_view text) {
  const auto part = [&](std::size_t at, std::size_t n) {
    // A position past the end of the text reads 0, so a text holding only the date gives midnight.
    return at < text.size() ? parseIntOr(trimView(text.substr(at, n)), 0) : 0;
  };
  std::tm t{};
  t.tm_year = part(0, 4) - 1900;
  t.tm_mon = part(5, 2) - 1;
  t.tm_mday = part(8, 2);
  t.tm_hour = part(11, 2);
  t.tm_min = part(14, 2);
  t.tm_sec = part(17, 2);
  // With -1, mktime decides for itself whether daylight saving time applies at that moment.
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

}  // namespace tombaro
