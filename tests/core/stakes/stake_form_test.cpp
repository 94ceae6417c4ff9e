// The stake dialogs as values: reading the numbers, the live sum, the refusals in order, and the
// condition of the delete by condition.

#include <gtest/gtest.h>

#include "base/strings.h"
#include "stakes/stake_form.h"
#include "stakes_support.h"

using namespace tombaro;
using test::numbers;

// Parsing accepts exactly six distinct whole numbers from 1 to 49, separated by ';' or ',' with
// blanks around them trimmed, and returns them ascending: the first case yields 1, 5, 12, 23, 34,
// 49.
TEST(StakeForm, NumbersAsTheDialogReadsThem) {
  struct Case {
    const char* text;
    std::optional<TNumbersData> expected;
  };
  const std::vector<Case> cases = {
      {"49;1,23; 12 ;5;34", numbers({1, 5, 12, 23, 34, 49})},
      {"1;2;3;4;5", std::nullopt},          // five
      {"1;2;3;4;5;6;7", std::nullopt},      // seven
      {"1;2;3;4;5;6;", std::nullopt},       // an empty seventh word
      {"1;2;3;4;5;5", std::nullopt},        // twice the same
      {"0;2;3;4;5;6", std::nullopt},        // below 1
      {"1;2;3;4;5;50", std::nullopt},       // above 49
      {"1;2;3;4;5;x", std::nullopt},        // not a number
      {"1 2 3 4 5 6", std::nullopt},        // blanks do not separate
  };
  for (const Case& c : cases) EXPECT_EQ(readStakeNumbers(c.text), c.expected) << c.text;
  // The live sum needs no six numbers: it adds each word that reads as a number and skips the
  // rest, so "10; x ;30," gives 10 + 30 = 40 and the empty text gives 0.
  EXPECT_EQ(stakeNumbersSum("1;2;3;4;5;6"), 21);
  EXPECT_EQ(stakeNumbersSum("10; x ;30,"), 40);
  EXPECT_EQ(stakeNumbersSum(""), 0);
}

TEST(StakeForm, RefusalsInOrderAndTheRecordWrittenBack) {
  // Both the three numbers and the empty comment are wrong here, but only the first refusal in
  // order is returned, and that is the one on the numbers.
  StakeForm form{120, "1;2;3", "", 2};
  auto refusal = checkStakeForm(form);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->field, StakeFormRefusal::Field::Numbers);
  EXPECT_EQ(refusal->message, "Введена некорректная комбинация!");
  form.numbers = "6;5;4;3;2;1";
  refusal = checkStakeForm(form);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->field, StakeFormRefusal::Field::Comment);
  EXPECT_EQ(refusal->message, "Необходимо ввести комментарий!");
  // A comment of blanks only counts as missing.
  form.comment = "   ";
  EXPECT_EQ(checkStakeForm(form)->message, "Необходимо ввести комментарий!");
  // The message for a character the check rejects names that character, here ✓.
  form.comment = "Ставка ✓";
  EXPECT_EQ(checkStakeForm(form)->message, strf(Str::StakeCommentNotAnsi, "✓"));
  form.comment = "Своя";
  EXPECT_FALSE(checkStakeForm(form));

  // Kind, Sample and Profit are not carried by the form, so they pass through applyStakeForm
  // unchanged; the numbers are stored ascending.
  StakeRecord before;
  before.Kind = 1;
  before.Sample = 77;
  before.Profit = -10000;
  const StakeRecord after = applyStakeForm(form, before);
  EXPECT_EQ(after.Draw, 120);
  EXPECT_EQ(after.Numbers, numbers({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(after.comment(), "Своя");
  EXPECT_EQ(after.Sample, 77);
  EXPECT_EQ(after.Profit, -10000);
  // stakeFormOf joins the stored numbers with ';' and takes the draws count from its second
  // argument, not from the record.
  const StakeForm shown = stakeFormOf(after, 3);
  EXPECT_EQ(shown.numbers, "1;2;3;4;5;6");
  EXPECT_EQ(shown.draws, 3);

  const MultiStakeForm multi = multiStakeForm(500);
  EXPECT_EQ(multi.draw, 500);
  EXPECT_EQ(multi.draws, 1);
  EXPECT_EQ(multi.comment, "Ставка \"вручную\"");
}

// The comparison's ordinal goes in the low byte and the count in the high byte: Greater is 1, so 3
// hits packs to 0x0301. Unpacking must give the same condition back.
TEST(StakeForm, ConditionsPackedInSixteenBits) {
  const std::vector<std::pair<StakeCondition, std::uint16_t>> cases = {
      {{StakeComparison::Equal, 0}, 0x0000},
      {{StakeComparison::Greater, 3}, 0x0301},
      {{StakeComparison::NotLess, 6}, 0x0602},
      {{StakeComparison::Less, 1}, 0x0103},
      {{StakeComparison::NotGreater, 2}, 0x0204},
  };
  for (const auto& [condition, packed] : cases) {
    EXPECT_EQ(packStakeCondition(condition), packed);
    EXPECT_EQ(unpackStakeCondition(packed), condition);
  }
  // The operator texts are listed in the enum's order, so index i must map to comparison i.
  const std::vector<const char*> ops = {"=", ">", ">=", "<", "<="};
  for (int i = 0; i < kStakeComparisonCount; ++i) {
    EXPECT_EQ(stakeComparisonOf(ops[static_cast<std::size_t>(i)]), static_cast<StakeComparison>(i));
    EXPECT_FALSE(stakeComparisonItem(static_cast<StakeComparison>(i)).empty());
  }
  EXPECT_EQ(stakeComparisonOf("=="), std::nullopt);
  EXPECT_EQ(stakeComparisonItem(StakeComparison::NotLess), "Не менее [ >= ]");
  // A value of -1 falls under Less 0 and not under NotLess 0.
  EXPECT_TRUE(meetsCondition(-1, {StakeComparison::Less, 0}));
  EXPECT_FALSE(meetsCondition(-1, {StakeComparison::NotLess, 0}));
}
