// The filter variants of a line: their order and numbering, the lists they read, the bound.

#include <gtest/gtest.h>

#include "base/error.h"
#include "runner/variants.h"
#include "support/stats_fixture.h"

using namespace tombaro;

namespace {
struct Variants : ::testing::Test {
  test::StatsFixture f;
  std::vector<TFilterItem> items(std::initializer_list<const char*> texts) {
    std::vector<TFilterItem> r;
    for (const char* t : texts) r.push_back(parseFilterText(t, f.registry));
    return r;
  }
  std::vector<std::string> texts(std::initializer_list<const char*> filters) {
    const auto it = items(filters);
    const FilterVariants v(it, f.registry);
    std::vector<std::string> r;
    for (std::uint64_t i = 0; i < v.count(); ++i) r.push_back(filterSetText(v.variant(i), f.registry));
    return r;
  }
  std::string failure(std::initializer_list<const char*> filters) {
    try {
      texts(filters);
    } catch (const Error& e) {
      return e.what();
    }
    return "<no failure>";
  }
};
}  // namespace

TEST_F(Variants, FirstItemOutermostLengthsBeforeValues) {
  // Item 1 with lengths {10, 20}, item 2 with length 5 and thresholds {1, 2}.
  EXPECT_EQ(texts({"TSD1#NUMS:10,20#LNO:#SF:0", "TSD1#EVEN:5#CMV:1,2#SF:0"}),
            (std::vector<std::string>{"TSD#NUMS:10#LNO:#SF:0 + TSD#EVEN:5#CMV:1#SF:0",
                                      "TSD#NUMS:10#LNO:#SF:0 + TSD#EVEN:5#CMV:2#SF:0",
                                      "TSD#NUMS:20#LNO:#SF:0 + TSD#EVEN:5#CMV:1#SF:0",
                                      "TSD#NUMS:20#LNO:#SF:0 + TSD#EVEN:5#CMV:2#SF:0"}));
  // A range of lengths with one value: 10, 20, 30.
  EXPECT_EQ(texts({"TSD1#NUMS:10-30;10#CMV:5#SF:0"}).size(), 3u);
  // One length, values of a range: each value its own variant, shown as the single value.
  EXPECT_EQ(texts({"TSD1#NUMS:10#CMV:2-6;2#SF:0"}),
            (std::vector<std::string>{"TSD#NUMS:10#CMV:2#SF:0", "TSD#NUMS:10#CMV:4#SF:0", "TSD#NUMS:10#CMV:6#SF:0"}));
}

TEST_F(Variants, ListModesKeepTheWholeListInOneVariant) {
  const auto it = items({"TSD1#NUMS:10,20#LVA:3-9;3#SF:0"});
  const FilterVariants v(it, f.registry);
  ASSERT_EQ(v.count(), 2u);
  const TFilterRec rec = v.variant(1);
  EXPECT_EQ(rec[0].Length, 20);
  EXPECT_EQ(rec[0].LevelValues, "3,6,9");  // what the selection tests
  EXPECT_EQ(rec[0].LevelText, "3-9;3");    // what the variant's text shows
  EXPECT_FALSE(rec[1].Used);
}

TEST_F(Variants, TextsWithoutNumbersAreRefused) {
  const std::string bad = "Некорректное описание фильтра: ";
  for (const char* text : {"TSD1#NUMS:1-10;0#CMV:5#SF:0",    // step 0 would never end
                           "TSD1#NUMS:1-10;-2#CMV:5#SF:0",   // nor would a step below 0
                           "TSD1#NUMS:10-1;2#CMV:5#SF:0",    // an empty range
                           "TSD1#NUMS:abc#CMV:5#SF:0",       // no number at all
                           "TSD1#NUMS:10#CMV:1-5;0#SF:0",    // the values read the same way
                           "TSD1#NUMS:10#CMV:x#SF:0"})
    EXPECT_EQ(failure({text}).rfind(bad, 0), 0u) << text;
  // The mode without values reads none: its text does not matter.
  EXPECT_EQ(texts({"TSD1#NUMS:10#LNO:whatever#SF:0"}).size(), 1u);
}

TEST_F(Variants, TooManyAreCountedFirstAndRefused) {
  // 1,000 lengths x 1,001 values: refused before a single variant is made.
  const std::string tooMany = failure({"TSD1#NUMS:1-1000;1#CMV:0-1000;1#SF:0"});
  EXPECT_EQ(tooMany.rfind("Вы задали слишком много вариантов фильтров", 0), 0u) << tooMany;
  EXPECT_NE(tooMany.find("1000000"), std::string::npos);
  // Three items whose product passes the bound although each is small.
  EXPECT_NE(failure({"TSD1#NUMS:1-100;1#LNO:#SF:0", "TSD1#EVEN:1-100;1#LNO:#SF:0", "TSD1#SUMS:1-101;1#LNO:#SF:0"})
                .find("слишком много"),
            std::string::npos);
  // A huge range is never expanded: exactly the bound passes.
  const auto it = items({"TSD1#NUMS:1-1000;1#CMV:1-1000;1#SF:0"});
  const FilterVariants v(it, f.registry);
  EXPECT_EQ(v.count(), kMaxFilterVariants);
  EXPECT_EQ(v.variant(kMaxFilterVariants - 1)[0].Length, 1000);
  EXPECT_EQ(v.variant(kMaxFilterVariants - 1)[0].LevelValues, "1000");
}
