/*
 * Tests the filter editor's logic apart from any window. filterEditorFields fills the editor's
 * fields from a filter item and a context, filterItemOf turns the fields back into an item, and
 * checkFilterEditor validates them on OK, returning a message and the control to focus. Also
 * covered are which level modes enable the weight override and which keys the text fields accept.
 * Items are given in the text form that parseFilterText reads.
 */
#include <gtest/gtest.h>

#include "base/strings.h"
#include "combs/filter_editor.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::StatsFixture;

namespace {
FilterEditorContext contextOf(const TStatList& registry, int current = -1) {
  // The context offers the listed methods, the given current method, a length of 250 and the
  // working weights.
  return {registry.methodList(false), current, 250, WeightSettings{2, 3, 4, true, true}};
}
}  // namespace

TEST(FilterEditor, OpensOnNewAndUsedItems) {
  StatsFixture f;
  const int nums = f.registry.indexOfCode("NUMS");
  const int even = f.registry.indexOfCode("EVEN");
  const FilterEditorContext context = contextOf(f.registry, even);

  // A new filter starts from the statistics tab: its method, its length, the working weights.
  const FilterEditorFields fresh = filterEditorFields(TFilterItem{}, context);
  EXPECT_EQ(fresh.method, even);
  EXPECT_EQ(fresh.lengthText, "250");
  EXPECT_EQ(fresh.sortColumn, kColCount);
  EXPECT_EQ(fresh.stopValue, 1);
  EXPECT_EQ(fresh.levelMode, 0);
  EXPECT_FALSE(fresh.cdlOverride);
  EXPECT_EQ(fresh.cdl, context.workingWeights);

  // A used item brings everything of its own, its coefficients too.
  const TFilterItem item = parseFilterText("BMF12#NUMS:10, 20#WDV:1, 2#ST:4#0.5:-1:1:1:0", f.registry);
  const FilterEditorFields used = filterEditorFields(item, context);
  EXPECT_EQ(used.method, nums);
  EXPECT_EQ(used.lengthText, "10, 20");
  EXPECT_EQ(used.sortColumn, 12);
  EXPECT_TRUE(used.bottomUp && used.keep && used.multiSelect);
  // The level key WDV maps to mode 21, and ST maps to stop mode 3.
  EXPECT_EQ(used.levelMode, 21);
  EXPECT_EQ(used.levelText, "1, 2");
  EXPECT_EQ(used.stopMode, 3);
  EXPECT_EQ(used.stopValue, 4);
  EXPECT_TRUE(weightCoefficientsEnabled(used));
  // The tail gives count 0.5, deviation -1, level 1, percentages on and absolute values off.
  EXPECT_EQ(used.cdl, (WeightSettings{0.5L, -1, 1, true, false}));
  // The editor gives the same item back.
  EXPECT_EQ(filterText(filterItemOf(used, f.registry), f.registry), filterText(item, f.registry));

  // A used item whose method the list does not offer opens on the first listed method, and its
  // empty length takes the statistics tab's.
  const FilterEditorFields unknown = filterEditorFields(parseFilterText("TSD#XYZ:10#CMV:5#SF:1", f.registry), context);
  EXPECT_EQ(unknown.method, context.methodList.front());
  EXPECT_EQ(unknown.lengthText, "250");
}

TEST(FilterEditor, OverrideOnlyForWeightModes) {
  // Only modes 19, 20 and 21 allow overriding the weight coefficients.
  for (int mode = 0; mode < kLevelModes; ++mode)
    EXPECT_EQ(weightOverrideAvailable(mode), mode >= 19 && mode <= 21) << mode;
  StatsFixture f;
  FilterEditorFields fields = filterEditorFields(TFilterItem{}, contextOf(f.registry));
  fields.cdlOverride = true;
  fields.levelMode = 5;  // the box is checked but disabled: the item does not override
  EXPECT_FALSE(weightCoefficientsEnabled(fields));
  EXPECT_FALSE(filterItemOf(fields, f.registry).CdlOverride);
  fields.levelMode = 20;
  // Once the mode is 20, the same checked box does override.
  EXPECT_TRUE(filterItemOf(fields, f.registry).CdlOverride);
}

TEST(FilterEditor, KeysOfTheTextFields) {
  // Digits, comma, hyphen and semicolon are accepted, and so are backspace, carriage return and
  // delete.
  for (char32_t c : std::u32string(U"0123456789,-;\b\r\x7F")) EXPECT_TRUE(filterEditorKeyAccepted(c)) << int(c);
  // Space, the point, letters, plus, colon and slash are refused.
  for (char32_t c : std::u32string(U" .a+:/Я")) EXPECT_FALSE(filterEditorKeyAccepted(c)) << int(c);
}

TEST(FilterEditor, OkChecksInOrder) {
  StatsFixture f;
  const int nums = f.registry.indexOfCode("NUMS");
  const int sum1 = f.registry.indexOfCode("SUM1");  // accepts no value list
  ASSERT_GE(sum1, 0);
  struct Case {
    const char* name;
    int method;
    const char* length;
    int levelMode;
    const char* level;
    bool multiSelect;
    int stopMode;
    std::optional<Str> message;
    FilterEditorControl control;
  };
  using C = FilterEditorControl;
  // Each case gives field values with the expected refusal and the control to focus; a case with
  // no refusal passes the check.
  const Case cases[] = {
      {"plain", nums, "100", 0, "", false, 0, std::nullopt, C::Length},
      {"list of lengths", nums, "10, 20", 0, "", false, 0, std::nullopt, C::Length},
      {"range", nums, "1-10;2", 5, "1-3;1", false, 0, std::nullopt, C::Length},
      {"no method", -1, "100", 0, "", false, 0, Str::NoMethodSelected, C::Method},
      {"empty length", nums, "", 0, "", false, 0, Str::BadRange, C::Length},
      {"length zero", nums, "0", 0, "", false, 0, Str::BadRange, C::Length},
      {"two zeros pass", nums, "0,0", 0, "", false, 0, std::nullopt, C::Length},
      {"length not a list", nums, "10-", 0, "", false, 0, Str::BadRange, C::Length},
      // Lists beyond their domain are refused at once instead of allocating gigabytes.
      {"two thousand million lengths", nums, "1-2000000000;1", 0, "", false, 0, Str::BadRange, C::Length},
      {"negative length", nums, "-5", 0, "", false, 0, Str::BadRange, C::Length},
      {"two thousand million values", nums, "100", 17, "1-2000000000;1", false, 0, Str::BadRange, C::LevelValue},
      {"value list mode without lists", sum1, "100", 31, "1", false, 0, Str::NoValueListForMethod, C::LevelMode},
      {"value list mode", nums, "100", 31, "7,12", false, 0, std::nullopt, C::Length},
      {"empty selection values", nums, "100", 13, "", false, 0, Str::BadRange, C::LevelValue},
      {"mode 0 ignores the values", nums, "100", 0, "x", false, 0, std::nullopt, C::Length},
      {"length is checked first", sum1, "", 31, "", true, 1, Str::BadRange, C::Length},
      {"multi-select stops by count", nums, "100", 0, "", true, 1, Str::MultiSelectStopRefused, C::StopMode},
      {"multi-select stops by steps", nums, "100", 0, "", true, 3, std::nullopt, C::Length},
      {"single select stops by count", nums, "100", 0, "", false, 1, std::nullopt, C::Length},
  };
  for (const Case& c : cases) {
    FilterEditorFields fields;
    fields.method = c.method;
    fields.lengthText = c.length;
    fields.levelMode = c.levelMode;
    fields.levelText = c.level;
    fields.multiSelect = c.multiSelect;
    fields.stopMode = c.stopMode;
    const auto refusal = checkFilterEditor(fields, f.registry);
    // A passing case continues here, so its control entry is never compared.
    ASSERT_EQ(refusal.has_value(), c.message.has_value()) << c.name;
    if (!refusal) continue;
    // The no-method message takes a control name as its argument; the others are plain strings.
    const std::string expected =
        *c.message == Str::NoMethodSelected ? strf(Str::NoMethodSelected, "cbDrawsStatType") : str(*c.message);
    EXPECT_EQ(refusal->message, expected) << c.name;
    EXPECT_EQ(refusal->control, c.control) << c.name;
  }
}
