// Wheel system files and the system dialog's text: any text is read as positions 1..K or refused
// with its message, the positions map onto any K numbers, and the dialog's normal form is a fixed
// point (normalising it again changes nothing). The first byte chooses K.

#include "base/error.h"
#include "fuzz_check.h"
#include "wheels/system_info.h"
#include "wheels/system_text.h"

#include <numeric>

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int k = kSystemMinNumbers + data[0] % (kSystemMaxNumbers - kSystemMinNumbers + 1);
  const std::string_view text = fuzz::asText(data + 1, size - 1);

  const NormalisedSystem normal = normaliseSystemText(text);
  check(normal.nums >= 0 && normal.lines >= 0, "the normal form counts no negative K or lines");
  const NormalisedSystem again = normaliseSystemText(normal.text);
  check(again.text == normal.text && again.nums == normal.nums && again.lines == normal.lines,
        "the normal form normalises to itself");
  systemTextForSending(text);

  std::vector<SystemLine> lines;
  try {
    lines = readSystemLines(text, k);
  } catch (const Error&) {
    return 0;  // the bad line is named to the user
  }
  check(static_cast<int>(lines.size()) == systemLineCount(text), "every line that is not blank is read");
  std::vector<std::uint8_t> numbers(static_cast<std::size_t>(k));
  std::iota(numbers.begin(), numbers.end(), std::uint8_t{1});
  const TCombsArray combs = mapSystemLines(lines, numbers);
  check(combs.size() == lines.size(), "one combination per line");
  return 0;
}
