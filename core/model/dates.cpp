/*
 * Handles day serials counted from a fixed epoch (serial 0), using std::chrono calendar types. It
 * converts between serials, year-month-day, dd/mm/yyyy text and yyyymmdd integers, and gives the
 * ISO weekday. Parsing validates the date and throws ConvertError on bad text.
 */
#include "model/dates.h"

#include <chrono>
#include <ctime>

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

namespace {
using namespace std::chrono;
constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
}  // namespace

bool isValidDate(int y, int m, int d) {
  if (y < 1 || y > 9999) return false;
  // Both ok() and the explicit lower bounds must hold for a date to be valid.
  return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok() &&
         m >= 1 && d >= 1;
}

DaySerial serialFromYmd(int y, int m, int d) {
  const sys_days days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
  // The result is the day difference from the epoch, so the epoch itself gives 0.
  return static_cast<DaySerial>((days - kEpoch).count());
}

Ymd ymdFromSerial(DaySerial serial) {
  const year_month_day ymd{kEpoch + days{serial}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int isoWeekDay(DaySerial serial) {
  return static_cast<int>(weekday{kEpoch + days{serial}}.iso_encoding());
}

std::string dateText(DaySerial serial) {
  // Serials of 0 or below print as empty text.
  if (serial <= 0) return {};
  const Ymd d = ymdFromSerial(serial);
  return fmt("%.2d/%.2d/%.4d", d.day, d.month, d.year);
}

DaySerial textToDate(std::string_view text) {
  const std::string t = trim(text);
  if (t.empty()) return 0;
  auto part = [&](std::size_t pos, std::size_t len) {
    if (pos >= t.size()) return 0;
    const auto v = parseInt(std::string_view(t).substr(pos, len));
    return v ? *v : 0;
  };
  // Fields are read at fixed positions: the day at 0, the month at 3 and the year at 6, with any
  // separator between them. A part missing from short text reads as 0, which fails validation and
  // throws.
  const int d = part(0, 2), m = part(3, 2), y = part(6, 4);
  if (!isValidDate(y, m, d)) throw ConvertError(strf(Str::BadDate, t));
  return serialFromYmd(y, m, d);
}

std::int32_t yyyymmddFromSerial(DaySerial serial) {
  const Ymd d = ymdFromSerial(serial);
  return d.year * 10000 + d.month * 100 + d.day;
}

DaySerial serialFromYyyymmdd(std::int32_t value) {
  // The date is split by decimal place: the integer quotient by 10000 is the year, the next two
  // digits are the month and the last two the day.
  return serialFromYmd(value / 10000, value / 100 % 100, value % 100);
}

std::int32_t addDays(std::int32_t yyyymmdd, int days) {
  // A zero offset returns the input unchanged, without converting it.
  if (days == 0) return yyyymmdd;
  return yyyymmddFromSerial(serialFromYyyymmdd(yyyymmdd) + days);
}

std::string yyyymmddText(std::int32_t value) {
  return fmt("%.2d/%.2d/%.4d", value % 100, value / 100 % 100, value / 10000);
}

DaySerial today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The current date is taken in the local time zone through POSIX localtime_r.
  localtime_r(&now, &local);
  return serialFromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tombaro
