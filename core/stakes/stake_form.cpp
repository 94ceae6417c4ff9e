/*
 * Turns the stake dialogs' text fields into stake values and back, and decides whether their OK is
 * refused. readStakeNumbers parses and sorts the six numbers, checkStakeForm refuses the numbers
 * before the comment, and applyStakeForm writes a form into a record. The delete-by-condition
 * choice is packed into 16 bits, named, parsed from its operator text and tested by
 * meetsCondition.
 */
#include "stakes/stake_form.h"

#include "base/codec.h"
#include "base/strings.h"
#include "base/text.h"
#include "model/numbers.h"
#include "model/text_forms.h"

namespace tombaro {

std::optional<TNumbersData> readStakeNumbers(std::string_view text) {
  // Exactly kNumbersPerDraw values are asked for, as both the least and the most; any refusal by
  // readBoxNumbers becomes nullopt.
  const auto values = readBoxNumbers(text, kNumbersPerDraw, kNumbersPerDraw);
  if (!values) return std::nullopt;
  TNumbersData numbers;
  numbers.Count = kNumbersPerDraw;
  for (int i = 0; i < kNumbersPerDraw; ++i) numbers.Values[i] = static_cast<std::uint8_t>((*values)[i]);
  // The text's order is dropped here, so "40;5;12;23;34;49" stores 5 first.
  sortAscending(numbers);
  return numbers;
}

// Words that do not parse are skipped, so "5;x;12" sums to 17 and an empty text gives 0.
std::int64_t stakeNumbersSum(std::string_view text) {
  std::int64_t sum = 0;
  for (const auto& word : split(text, ";,"))
    if (const auto v = parseInt(trimView(word))) sum += *v;
  return sum;
}

StakeForm stakeFormOf(const StakeRecord& stake, int draws) {
  // The numbers are written with ";" so readStakeNumbers can read the text back.
  return {stake.Draw, numbersText(stake.Numbers, ";"), stake.comment(), draws};
}

std::optional<std::string> checkStakeComment(std::string_view comment) {
  // A comment of spaces only counts as missing, and this is tested before the encoding.
  if (trimView(comment).empty()) return str(Str::StakeCommentMissing);
  const std::string missing = charactersWithoutCp1251(comment);
  // The message lists the characters that have no Windows-1251 form.
  if (!missing.empty()) return strf(Str::StakeCommentNotAnsi, missing);
  return std::nullopt;
}

std::optional<StakeFormRefusal> checkStakeForm(const StakeForm& form) {
  // The numbers go first, so a form bad in both fields puts the focus on the numbers.
  if (!readStakeNumbers(form.numbers))
    return StakeFormRefusal{StakeFormRefusal::Field::Numbers, str(Str::BadDrawCombination)};
  if (auto refusal = checkStakeComment(form.comment))
    return StakeFormRefusal{StakeFormRefusal::Field::Comment, std::move(*refusal)};
  return std::nullopt;
}

StakeRecord applyStakeForm(const StakeForm& form, StakeRecord stake) {
  stake.Draw = form.draw;
  stake.setComment(form.comment);
  // Numbers that do not read leave the record's old numbers, while the draw and comment are still
  // taken from the form.
  if (const auto numbers = readStakeNumbers(form.numbers)) stake.Numbers = *numbers;
  return stake;
}

MultiStakeForm multiStakeForm(std::int32_t draw) { return {draw, 1, str(Str::StakeManualComment)}; }

std::uint16_t packStakeCondition(const StakeCondition& c) {
  // For example NotLess (2) with 3 hits packs to 2 | 3 << 8 = 0x0302.
  return static_cast<std::uint16_t>(static_cast<unsigned>(c.comparison) | (static_cast<unsigned>(c.hits) << 8));
}

StakeCondition unpackStakeCondition(std::uint16_t packed) {
  const int comparison = packed & 0xFF;
  // A comparison byte outside the enum falls back to Equal; the hit count is the whole high byte,
  // 0..255, unclamped. For example 0x0307 gives Equal with 3.
  return {static_cast<StakeComparison>(comparison < kStakeComparisonCount ? comparison : 0), packed >> 8};
}

std::string stakeComparisonItem(StakeComparison c) {
  switch (c) {
    case StakeComparison::Equal: return str(Str::StakeConditionEqual);
    case StakeComparison::Greater: return str(Str::StakeConditionGreater);
    case StakeComparison::NotLess: return str(Str::StakeConditionNotLess);
    case StakeComparison::Less: return str(Str::StakeConditionLess);
    case StakeComparison::NotGreater: return str(Str::StakeConditionNotGreater);
  }
  // A value outside the enum gets an empty item.
  return {};
}

std::optional<StakeComparison> stakeComparisonOf(std::string_view op) {
  // The table follows the enum's order, so position i is the enum value; matching is exact, so "
  // >=" gives nullopt.
  constexpr std::string_view kOps[kStakeComparisonCount] = {"=", ">", ">=", "<", "<="};
  for (int i = 0; i < kStakeComparisonCount; ++i)
    if (op == kOps[i]) return static_cast<StakeComparison>(i);
  return std::nullopt;
}

bool meetsCondition(int hits, const StakeCondition& c) {
  switch (c.comparison) {
    case StakeComparison::Equal: return hits == c.hits;
    case StakeComparison::Greater: return hits > c.hits;
    case StakeComparison::NotLess: return hits >= c.hits;
    case StakeComparison::Less: return hits < c.hits;
    case StakeComparison::NotGreater: return hits <= c.hits;
  }
  // A comparison outside the enum is met by no hit count.
  return false;
}

}  // namespace tombaro
