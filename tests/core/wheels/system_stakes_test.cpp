// System play on a stakes file: the proposal, the separator, kind-4 stakes in bulk, one check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/strings.h"
#include "core/stakes/stakes_support.h"
#include "core/wheels/wheels_support.h"
#include "wheels/system_stakes.h"

namespace tombaro {
namespace {

using ::testing::ElementsAre;
using test::comb;

// Joins the first Count entries of Numbers.Values with ";" and no leading separator, so a stake
// holding 3, 5 and 9 reads "3;5;9". Stakes store their numbers sorted, so expected texts are
// written in ascending order.
std::string numbersText(const StakeRecord& r) {
  std::string s;
  for (int i = 0; i < r.Numbers.Count; ++i) s += (i ? ";" : "") + std::to_string(r.Numbers.Values[i]);
  return s;
}

// Adds a system folder under the test directory and a two-combination list whose numbers, in order
// of first appearance, are seven. This matches the stored system for K = 7, which is the one
// prepareSystemPlay must find.
struct PlayFixture : test::StakesFixture {
  SystemFolder folder{dir / "Systems"};
  CombList list;
  PlayFixture() {
    // Numbers in order of first appearance: 5, 17, 3, 44, 9, 21, 30.
    for (const auto& c : {comb({5, 17, 3, 44, 9, 21}), comb({3, 5, 9, 17, 30, 44})}) list.push_back(c);
    tSystemInfo s;
    s.id = 42;
    s.nums = 7;
    s.created = 1;
    // Each of the three lines holds positions into the seven numbers. Position p picks the p-th
    // number in order of first appearance, so every line maps to six of the list's numbers.
    folder.store(s, "01 02 03 04 05 07\r\n01 02 03 04 05 06\r\n07 06 05 04 03 02\r\n");
  }
};

TEST(SystemStakes, WholeSystemAfterASeparatorCheckedOnce) {
  PlayFixture f;
  f.file().append(f.stake(102, {1, 2, 3, 4, 5, 6}));
  f.file().flush();
  // The last argument false asks for the whole system rather than only the combinations the list
  // holds.
  const auto play = prepareSystemPlay(f.host, f.folder, f.list, f.archive, false);
  ASSERT_TRUE(play);
  EXPECT_EQ(play->proposal.draw, 102);
  EXPECT_EQ(play->proposal.draws, 1);
  EXPECT_EQ(play->proposal.comment, "Системная игра для 7 чисел [вся система]: 6-07-0_0042");
  EXPECT_EQ(f.host.messages.front(), str(Str::WheelsPlayWait));
  // The proposal is only a starting point: playSystem stakes what the caller passes as the chosen
  // form, here moved to another draw.
  MultiStakeForm chosen = play->proposal;
  chosen.draw = 101;  // a drawn draw: the check gives hits at once
  ASSERT_TRUE(playSystem(f.host, f.stakes, *play, chosen, f.list));
  const auto all = f.all();
  // Five records: the stake already on file, one separator, then one system stake for each of the
  // three system lines, since nothing is filtered.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_TRUE(all[1].isSeparator());
  std::vector<std::string> staked;
  for (std::size_t i = 2; i < all.size(); ++i) {
    EXPECT_EQ(all[i].Kind, static_cast<std::uint8_t>(StakeKind::System));
    EXPECT_EQ(all[i].Draw, 101);
    EXPECT_EQ(all[i].Sample, 3);  // the system's size
    EXPECT_EQ(all[i].comment(), chosen.comment);
    EXPECT_TRUE(all[i].isChecked());
    staked.push_back(numbersText(all[i]));
  }
  // 01 02 03 04 05 07 becomes 3;5;9;17;30;44.
  EXPECT_THAT(staked, ElementsAre("3;5;9;17;30;44", "3;5;9;17;21;44", "3;9;17;21;30;44"));
  EXPECT_THAT(f.host.messages, ::testing::Contains(str(Str::WheelsPlayCreating)));
  // No message box appears: progress is reported only through messages.
  EXPECT_TRUE(f.host.boxes.empty());
}

// The list other has 1 to 12 in order, so the K = 12 system's only line maps to 1, 2, 3, 4, 5, 12.
// The list does not hold that combination, so the filtered play stakes nothing but the separator.
TEST(SystemStakes, FilteredPlayWithoutAMatchAddsOnlyTheSeparator) {
  PlayFixture f;
  f.file().append(f.stake(102, {1, 2, 3, 4, 5, 6}));
  f.file().flush();
  CombList other;
  for (const auto& c : {comb({1, 2, 3, 4, 5, 6}), comb({7, 8, 9, 10, 11, 12})}) other.push_back(c);
  f.folder.store({.id = 43, .nums = 12, .csize = 1, .created = 1}, "01 02 03 04 05 12\r\n");
  const auto play = prepareSystemPlay(f.host, f.folder, other, f.archive, true);
  ASSERT_TRUE(play);
  EXPECT_EQ(play->proposal.comment, "Системная игра для 12 чисел [комбинации]: 6-12-0_0043");
  ASSERT_TRUE(playSystem(f.host, f.stakes, *play, play->proposal, other));
  const auto all = f.all();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[1].isSeparator());

  // Filtered with a match: the sample is the list's count; no second separator after one.
  const auto mine = prepareSystemPlay(f.host, f.folder, f.list, f.archive, true);
  ASSERT_TRUE(mine);
  ASSERT_TRUE(playSystem(f.host, f.stakes, *mine, mine->proposal, f.list));
  const auto after = f.all();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(numbersText(after[2]), "3;5;9;17;30;44");
  EXPECT_EQ(numbersText(after[3]), "3;5;9;17;21;44");
  EXPECT_EQ(after[2].Sample, 2);
}

// A list with only six numbers needs a system for K = 6, which the folder lacks. The call fails
// with an error box and writes no stake.
TEST(SystemStakes, NoSystemForTheCountOfNumbers) {
  PlayFixture f;
  CombList six;
  six.push_back(comb({1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(prepareSystemPlay(f.host, f.folder, six, f.archive, false));
  EXPECT_THAT(f.host.texts(BoxKind::Error), ElementsAre(strf(Str::WheelsNotFoundHint, 6)));
  EXPECT_TRUE(f.all().empty());
}

}  // namespace
}  // namespace tombaro
