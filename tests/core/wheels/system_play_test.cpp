// What system play stakes: the places taken by the list's numbers, all or only the combinations
// the list holds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/wheels/wheels_support.h"
#include "wheels/system_play.h"

namespace tombaro {
namespace {

using ::testing::ElementsAre;
using test::comb;
using test::combText;

std::vector<std::string> texts(const TCombsArray& combs) {
  std::vector<std::string> r;
  for (const auto& c : combs) r.push_back(test::combText(c));
  return r;
}

TEST(SystemPlay, NumbersInOrderOfFirstAppearance) {
  const TCombsArray list{comb({5, 17, 3, 44, 9, 21}), comb({3, 5, 9, 17, 21, 30}), comb({5, 17, 3, 44, 9, 30})};
  EXPECT_THAT(numbersInOrderOfAppearance(list), ElementsAre(5, 17, 3, 44, 9, 21, 30));
  EXPECT_TRUE(numbersInOrderOfAppearance({}).empty());
  // All 49 numbers: the list's order of first appearance, descending here.
  TCombsArray all;
  for (int n = 49; n >= 7; n -= 6) all.push_back(comb({n, n - 1, n - 2, n - 3, n - 4, n - 5}));
  all.push_back(comb({1, 2, 3, 4, 5, 6}));
  const auto numbers = numbersInOrderOfAppearance(all);
  ASSERT_EQ(numbers.size(), 49u);
  EXPECT_EQ(numbers.front(), 49);
  EXPECT_EQ(numbers.back(), 1);
}

TEST(SystemPlay, WholeSystemOrOnlyWhatTheListHolds) {
  // The mapped system (file order, numbers unsorted).
  const TCombsArray system{comb({5, 17, 3, 44, 9, 30}), comb({30, 3, 5, 17, 44, 21}), comb({5, 17, 3, 44, 9, 21})};
  EXPECT_THAT(texts(systemPlayCombinations(system, {}, false)),
              ElementsAre("3;5;9;17;30;44", "3;5;17;21;30;44", "3;5;9;17;21;44"));
  // A list file may write a combination's numbers in any order: the same six numbers count.
  const TCombsArray list{comb({1, 2, 3, 4, 5, 6}), comb({44, 30, 21, 17, 5, 3}), comb({3, 5, 9, 17, 30, 44}),
                         comb({3, 5, 9, 17, 30, 44})};
  EXPECT_THAT(texts(systemPlayCombinations(system, list, true)), ElementsAre("3;5;9;17;30;44", "3;5;17;21;30;44"));
  // A list in ascending order (as generated) is searched by halves: the same answer.
  const TCombsArray ascending{comb({1, 2, 3, 4, 5, 6}), comb({3, 5, 9, 17, 21, 44}), comb({3, 5, 9, 17, 30, 44}),
                              comb({3, 5, 17, 21, 30, 44})};
  EXPECT_THAT(texts(systemPlayCombinations(system, ascending, true)),
              ElementsAre("3;5;9;17;30;44", "3;5;17;21;30;44", "3;5;9;17;21;44"));
  EXPECT_THAT(texts(systemPlayCombinations(system, TCombsArray(ascending.begin(), ascending.begin() + 2), true)),
              ElementsAre("3;5;9;17;21;44"));
  // None held: nothing to stake.
  EXPECT_TRUE(systemPlayCombinations(system, TCombsArray{comb({1, 2, 3, 4, 5, 6})}, true).empty());
  // A system line repeated is staked as often as it is written.
  const TCombsArray twice{system[0], system[0]};
  EXPECT_EQ(systemPlayCombinations(twice, list, true).size(), 2u);
}

}  // namespace
}  // namespace tombaro
