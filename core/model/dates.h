#pragma once
// Dates: "dd/mm/yyyy" texts, day serials and yyyymmdd integers.

#include <cstdint>
#include <string>
#include <string_view>

namespace tombaro {

// A date as a day serial: days since 30/12/1899 (so 1 is 31/12/1899); 0 means "no date".
using DaySerial = std::int32_t;

struct Ymd {
  int year = 0, month = 0, day = 0;
};

bool isValidDate(int year, int month, int day);
DaySerial serialFromYmd(int year, int month, int day);
Ymd ymdFromSerial(DaySerial serial);
// 1 = Monday .. 7 = Sunday.
int isoWeekDay(DaySerial serial);

// "dd/mm/yyyy"; empty for a serial that is not positive.
std::string dateText(DaySerial serial);
// Trimmed; empty gives 0. Day at characters 1-2, month at 4-5, year at 7-10 (separators are not
// checked); a part that is not a number counts as 0. Throws ConvertError for an impossible date.
DaySerial textToDate(std::string_view text);

std::int32_t yyyymmddFromSerial(DaySerial serial);
DaySerial serialFromYyyymmdd(std::int32_t value);
std::int32_t addDays(std::int32_t yyyymmdd, int days);
// "%.2d/%.2d/%.4d" of a yyyymmdd value.
std::string yyyymmddText(std::int32_t value);

DaySerial today();

}  // namespace tombaro
