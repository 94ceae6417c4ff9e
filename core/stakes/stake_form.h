#pragma once
// The stake dialogs as values: the stake dialog (TFormStake), the multi-stake dialog (TFormMulti)
// and the condition of the delete-by-condition dialog (TFormStakeFilter), with the checks their
// OK makes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "stakes/stake_record.h"

namespace tombaro {

// Ranges of the controls.
inline constexpr std::int32_t kStakeDrawMin = 1;
inline constexpr std::int32_t kStakeDrawMax = 2147483647;
inline constexpr int kStakeDrawsMax = 65535;
inline constexpr int kStakeFormCommentMax = 64;

// The six numbers of a stake as the dialog reads them: exactly six words split at ";" and ",",
// each a number 1..49 once trimmed, all different; ascending. nullopt otherwise.
std::optional<TNumbersData> readStakeNumbers(std::string_view text);
// The read-only sum beside the numbers: the sum of the words that read as integers.
std::int64_t stakeNumbersSum(std::string_view text);

struct StakeForm {
  std::int32_t draw = kStakeDrawMin;
  std::string numbers;  // "5;12;23;34;40;49"
  std::string comment;
  int draws = 1;
};
StakeForm stakeFormOf(const StakeRecord& stake, int draws);

// A refusal of OK: the control that gets the focus and the message.
struct StakeFormRefusal {
  enum class Field { Numbers, Comment } field;
  std::string message;
};
// In this order: "Введена некорректная комбинация!" (numbers), "Необходимо ввести комментарий!"
// (a blank comment), a comment with characters that have no Windows-1251 form.
std::optional<StakeFormRefusal> checkStakeForm(const StakeForm& form);
// The refusal of a comment alone (the multi-stake dialog, the command line).
std::optional<std::string> checkStakeComment(std::string_view comment);
// The record with the form's draw, comment and numbers (ascending); its other fields kept.
StakeRecord applyStakeForm(const StakeForm& form, StakeRecord stake);

struct MultiStakeForm {
  std::int32_t draw = kStakeDrawMin;
  int draws = 1;
  std::string comment;  // the manual stake's comment by default
};
MultiStakeForm multiStakeForm(std::int32_t draw);

// The condition of "Удаление по условию": a comparison of the hit count h with a value v.
enum class StakeComparison : std::uint8_t { Equal, Greater, NotLess, Less, NotGreater };
inline constexpr int kStakeComparisonCount = 5;
struct StakeCondition {
  StakeComparison comparison = StakeComparison::Equal;
  int hits = 0;  // 0..6
  friend bool operator==(const StakeCondition&, const StakeCondition&) = default;
};
// The dialog's 16-bit choice: low byte the comparison, high byte the hit count.
std::uint16_t packStakeCondition(const StakeCondition& c);
StakeCondition unpackStakeCondition(std::uint16_t packed);
// "Равно [ = ]", ...
std::string stakeComparisonItem(StakeComparison c);
// The comparison written "=", ">", ">=", "<", "<="; nullopt for anything else.
std::optional<StakeComparison> stakeComparisonOf(std::string_view op);
// A stake meets the condition (signed: an unchecked stake takes part with h = -1). Separators are
// kept by the delete whatever they hold.
bool meetsCondition(int hits, const StakeCondition& c);

}  // namespace tombaro
