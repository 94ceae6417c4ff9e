/*
 * Converts between a draw record and the draw dialog's numbers text and date pickers; drawFromForm
 * checks the text with readBoxNumbers and builds the record, throwing Error when the text is
 * rejected.
 */
#include "archive/draw_form.h"

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"
#include "model/numbers.h"
#include "model/text_forms.h"

namespace tombaro {

std::string drawFormNumbersText(const TDrawData& draw) {
  return valuesText(draw.Values) + ";" + numberText(draw.Extra);
}

std::optional<DaySerial> drawFormDate(const TDrawData& draw) {
  try {
    const DaySerial date = textToDate(draw.date());
    // A serial of 0 or below counts as no date, the same as unreadable text.
    if (date > 0) return date;
  } catch (const ConvertError&) {
  }
  return std::nullopt;
}

TDrawData drawFromForm(int number, std::string_view numbersText, DaySerial date) {
  const auto values = readBoxNumbers(numbersText, kNumbersPerDraw + kExtraNumbers, kNumbersPerDraw);
  if (!values) throw Error(str(Str::BadDrawCombination));

  TDrawData draw;
  draw.Number = number;
  for (int i = 0; i < kNumbersPerDraw; ++i) draw.Values[i] = static_cast<std::uint8_t>((*values)[i]);
  // The extra number is the word right after the six, at index kNumbersPerDraw.
  draw.Extra = static_cast<std::uint8_t>((*values)[kNumbersPerDraw]);
  draw.setDate(dateText(date));
  return draw;
}

}  // namespace tombaro
