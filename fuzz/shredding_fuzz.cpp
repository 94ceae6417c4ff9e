// Shredding formulas: a formula compiled once gives, bit for bit, what evaluating its text gives,
// for single inputs and for runs of the sixth number.

#include <cstring>

#include "fuzz_check.h"
#include "stats/families/shredding_formula.h"

using namespace tombaro;
using namespace tombaro::shredding;
using fuzz::check;

namespace {
bool same(const std::optional<double>& a, const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first 18 bytes are the numbers of the three draws, the rest is the formula.
  constexpr std::size_t kNumbers = 6 * kVariableDraws;
  if (size < kNumbers) return 0;
  std::uint8_t numbers[kNumbers];
  for (std::size_t i = 0; i < kNumbers; ++i) numbers[i] = static_cast<std::uint8_t>(1 + data[i] % 49);
  const std::string_view formula = fuzz::asText(data + kNumbers, size - kNumbers);
  FormulaInputs inputs{{numbers, numbers + 6, numbers + 12}};

  const CompiledFormula compiled(formula);
  check(same(compiled.evaluate(inputs), evaluateText(formula, inputs)), "compiled equals the text path");

  const int firstLast = numbers[5];
  const int count = std::min(CompiledFormula::kBatch, 256 - firstLast);
  double results[CompiledFormula::kBatch];
  bool ok[CompiledFormula::kBatch];
  if (!compiled.evaluateFollowingLast(inputs, firstLast, count, results, ok)) return 0;
  for (int k = 0; k < count; ++k) {
    numbers[5] = static_cast<std::uint8_t>(firstLast + k);
    const std::optional<double> one = ok[k] ? std::optional<double>(results[k]) : std::nullopt;
    check(same(one, compiled.evaluate(inputs)), "a run of the sixth number equals single evaluations");
  }
  return 0;
}
