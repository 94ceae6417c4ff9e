#pragma once
// What the draw dialog (adding and editing a draw by hand) knows: what it shows when opened and
// how its fields become a draw.

#include <optional>
#include <string>
#include <string_view>

#include "model/dates.h"
#include "model/records.h"

namespace tombaro {

// Range of the draw number spin box.
inline constexpr int kMinDrawNumber = 1;
inline constexpr int kMaxDrawNumber = 2147483647;

// The numbers box when the dialog opens: the six numbers in drawn order, then the extra number,
// joined with ";" ("7;3;49;1;22;15;5").
std::string drawFormNumbersText(const TDrawData& draw);

// The date the pickers show (time 00:00); nullopt when the draw has no valid date, and the
// pickers then show the current date and time.
std::optional<DaySerial> drawFormDate(const TDrawData& draw);

// The dialog's fields as a draw. The numbers text must split into exactly seven words at ";" and
// ","; the first six, trimmed and read as integers (0 when not one), must be distinct numbers
// 1..49 and the seventh a number 1..49 (it may equal one of the six). Throws Error
// "Введена некорректная комбинация!" otherwise; the dialog then stays open.
TDrawData drawFromForm(int number, std::string_view numbersText, DaySerial date);

}  // namespace tombaro
