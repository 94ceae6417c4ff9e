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
    if (date > 0) return date;
  } catch (const ConvertError&) {
  }
  return std::nullopt;
}

TDrawData drawFromForm(int number, std::string_view numbersText, DaySerial date) {
  const auto words = split(numbersText, ";,");
  if (words.size() != kNumbersPerDraw + kExtraNumbers) throw Error(str(Str::BadDrawCombination));
  int values[kNumbersPerDraw + kExtraNumbers];
  for (std::size_t i = 0; i < words.size(); ++i) {
    values[i] = parseIntOr(trimView(words[i]), 0);
    if (values[i] < 1 || values[i] > kHighestNumber) throw Error(str(Str::BadDrawCombination));
  }
  for (int i = 0; i < kNumbersPerDraw; ++i)
    for (int j = 0; j < i; ++j)
      if (values[i] == values[j]) throw Error(str(Str::BadDrawCombination));

  TDrawData draw;
  draw.Number = number;
  for (int i = 0; i < kNumbersPerDraw; ++i) draw.Values[i] = static_cast<std::uint8_t>(values[i]);
  draw.Extra = static_cast<std::uint8_t>(values[kNumbersPerDraw]);
  draw.setDate(dateText(date));
  return draw;
}

}  // namespace tombaro
