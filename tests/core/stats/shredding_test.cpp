/*
 * Tests the three shredding methods, each of which values a draw or a combination by a user
 * formula and keeps a set number of digits as an integer key. The formula reads the valued numbers
 * n and, for a draw, the draw one before (p) and two before (t). Draw values, chart measures,
 * combination values, filters, prefetch norms and failing formulas are checked against hand-traced
 * numbers over three fixed draws. The form tests then open, clean and accept edited formulas, and
 * check the written settings, the retitled registry and which prefetch files are rebuilt.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/files.h"
#include "base/ini_file.h"
#include "combs/generation.h"
#include "combs/prefetch.h"
#include "shell/shredding_form.h"
#include "stats/families/shredding_formula.h"
#include "support/prefetch_stand_in.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {

using V = std::vector<int>;

// Three draws, the oldest not in ascending order.
TDrawsArray threeDraws() {
  // Index 0 is draw 1 and index 2 is draw 3, the newest. Draw 1's shuffled numbers make the
  // sorted-order option give a different value: 68/53 against 28/93 for SHR1.
  return {draw(1, {22, 5, 41, 9, 30, 14}), draw(2, {7, 2, 14, 33, 40, 48}), draw(3, {3, 11, 20, 25, 31, 45})};
}

// SHR1 the default formula; SHR2 reads the draws before; SHR3 mixes n and p.
TShreddingData testFormulas() {
  TShreddingData s;
  // As the expected values below trace, each result keeps its first digits after the decimal point
  // and drops the integer part, so 1.283 at two digits gives 28.
  s.formulas = {"(n1+n2+n3)/(n4+n5+n6)", "p1/100+t1/10000", "n1/100+p1/10000"};
  s.digits = {2, 4, 4};
  return s;
}

// setShredding runs before registerAll, so the registered methods carry these formulas.
StatsFixture fixture(const TShreddingData& s = testFormulas()) {
  StatsFixture f(threeDraws());
  f.registry.setShredding(s);
  f.registry.registerAll();
  return f;
}

}  // namespace

TEST(ShreddingMethods, RegisteredWithTheirFormulasInTheTitles) {
  StatsFixture f;  // default settings
  // Under default settings all three SHR codes are registered, and the title of SHR1 carries the
  // text of formula 1.
  for (int k = 1; k <= 3; ++k) ASSERT_GE(f.registry.indexOfCode("SHR" + std::to_string(k)), 0);
  const auto i = static_cast<std::size_t>(f.registry.indexOfCode("SHR1"));
  EXPECT_EQ(f.registry.title(i), "Метод шинковки 1: (n1+n2+n3)/(n4+n5+n6)");
  EXPECT_EQ(f.registry.displayTitle(i, true), "{ shr } Метод шинковки 1: (n1+n2+n3)/(n4+n5+n6) [ SNG ]");
  // SHR methods have norms and are charted.
  EXPECT_TRUE(f.registry.entry(i).StatClass->hasNorm());
  EXPECT_TRUE(f.registry.entry(i).StatClass->graph());
}

TEST(ShreddingMethods, DrawValuesReadTheDrawsBefore) {
  StatsFixture f = fixture();
  // Index 2 gives (3+11+20)/(25+31+45) = 34/101 = 0.336, which is cut to two digits.
  EXPECT_EQ(f.drawValues("SHR1", 2), V{33});  // 34/101
  EXPECT_EQ(f.drawValues("SHR1", 0), V{28});  // 68/53 = 1.283..
  EXPECT_EQ(f.drawValues("SHR1", 0, true), V{30});  // 5 9 14 22 30 41: 28/93
  // p1 = 7, t1 = 22: 0.0722 (the exact decimal keeps all four digits).
  EXPECT_EQ(f.drawValues("SHR2", 2), V{722});
  EXPECT_EQ(f.drawValues("SHR2", 2, true), V{205});  // sorted: p1 = 2, t1 = 5
  EXPECT_EQ(f.drawValues("SHR2", 1), V{2200});       // no draw two places before: t1 = 0
  EXPECT_EQ(f.drawValues("SHR2", 0), V{0});          // the oldest draw has no draws before
  // Draw 1 with no draw before has n1 = 22, and 0.22 at four digits is 2200. Sorted, n1 = 5 gives
  // 500. At index 2, 3/100 + 7/10000 = 0.0307.
  EXPECT_EQ(f.drawValues("SHR3", 0), V{2200});
  EXPECT_EQ(f.drawValues("SHR3", 0, true), V{500});
  EXPECT_EQ(f.drawValues("SHR3", 2), V{307});

  // Charts give the same numbers.
  auto m = f.method("SHR2");
  // drawMeasure and combinationMeasure are reached through the chart type, so the cast must
  // succeed.
  auto* graph = dynamic_cast<TCustomGraphStat*>(m.get());
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->drawMeasure(2, false), 722);
  EXPECT_EQ(graph->drawMeasure(2, true), 205);
  auto m3 = f.method("SHR3");
  const TCombData c = comb({1, 2, 3, 4, 5, 6});
  // Candidate 1..6 valued at index 2 takes draw index 1 as p: 1/100 + 7/10000 = 0.0107.
  EXPECT_EQ(dynamic_cast<TCustomGraphStat&>(*m3).combinationMeasure(c.Values, 2, false), 107);  // p1 = 7
}

TEST(ShreddingMethods, CombinationValuesHaveNoDrawsBefore) {
  StatsFixture f = fixture();
  // A bare combination has no p or t, which count as zero. SHR1 gives 34/101, so 33; SHR2 gives 0;
  // SHR3 gives 3/100, so 300. Each list holds one value, seen once.
  for (const auto& [code, expected] : std::vector<std::pair<std::string, std::uint32_t>>{
           {"SHR1", 33}, {"SHR2", 0}, {"SHR3", 300}}) {
    auto m = f.method(code);
    TStatDrawArray list;
    m->combinationValues(comb({3, 11, 20, 25, 31, 45}), list);
    ASSERT_EQ(list.size(), 1u) << code;
    EXPECT_EQ(list[0].Key.low32(), expected) << code;
    EXPECT_EQ(list[0].Count, 1);
  }
}

TEST(ShreddingMethods, FilterTakesTheCandidateAsTheNextDraw) {
  StatsFixture f = fixture();
  const TCombData c = comb({1, 2, 3, 4, 5, 6});
  // SHR2: p = the newest draw (p1 = 3), t = the one before (t1 = 7).
  EXPECT_TRUE(f.filter("SHR2", c, {TStatKey(307)}));
  EXPECT_FALSE(f.filter("SHR2", c, {TStatKey(722)}));
  EXPECT_TRUE(f.filter("SHR2", c, {TStatKey(302)}, true));  // sorted: p1 = 3, t1 = 2
  // For SHR3, n1 = 1 and p1 = 3 give 0.0103. So 103 passes and 107, the value at index 2, fails.
  EXPECT_TRUE(f.filter("SHR3", c, {TStatKey(103)}));
  EXPECT_FALSE(f.filter("SHR3", c, {TStatKey(107)}));
  // 1+2+3 over 4+5+6 gives 0.4, which is 40 at two digits. The selection also holds 1, which does
  // not match.
  EXPECT_TRUE(f.filter("SHR1", c, {TStatKey(40), TStatKey(1)}));  // 6/15

  // Many candidates in a row, as a filter pass walks them: each as on its own.
  auto m = f.method("SHR3");
  // Prepares the method for the filterTest calls below with the same index 2 and the unsorted flag
  // they use.
  m->loadDraws(-1, 2, false);
  const shredding::CompiledFormula formula("n1/100+p1/10000");
  // p is the newest draw and t the draw before it, as the filter sees them with the candidate as
  // the next draw.
  const std::uint8_t p[6] = {3, 11, 20, 25, 31, 45}, t[6] = {7, 2, 14, 33, 40, 48};
  int tested = 0;
  // For each candidate, the key computed straight from the formula must pass and the next key up
  // must fail. Each answer must therefore depend on that candidate alone.
  forEachCombination(35, 36, [&](const TCombData& k) {
    const std::uint32_t v = formula.value(shredding::FormulaInputs{{k.Values, p, t}}, 4);
    const SelectedValues sel({TStatKey::fromLow32(v)});
    const SelectedValues other({TStatKey::fromLow32(v + 1)});
    ASSERT_TRUE(m->filterTest(k, sel, 0, false, 2));
    ASSERT_FALSE(m->filterTest(k, other, 0, false, 2));
    ++tested;
  });
  // Checks that the walk covered many candidates.
  EXPECT_GT(tested, 1000);
}

TEST(ShreddingMethods, ValuesOfFiveDigitsAndFailures) {
  TShreddingData s = testFormulas();
  // Formula 1 is constant, formula 2 divides by zero, and formula 3 goes negative.
  s.formulas = {"99999/100000", "n1/(n2-n2)", "(n1-n2)/n3"};
  s.digits = {5, 2, 2};
  StatsFixture f = fixture(s);
  // Only values that occurred are listed: all three draws give 99999, so there is one entry
  // counted 3.
  const TStatDrawArray list = f.stretch("SHR1", 10);
  ASSERT_EQ(list.size(), 1u);  // no value domain
  EXPECT_EQ(list[0].Key.low32(), 99999u);
  EXPECT_EQ(list[0].Count, 3);
  auto m = f.method("SHR1");
  EXPECT_EQ(m->valueText(list[0]), "99999");
  EXPECT_EQ(m->parseValue("99999"), 99999);
  // Text that does not parse gives 0.
  EXPECT_EQ(m->parseValue("x"), 0);
  EXPECT_TRUE(f.filter("SHR1", comb({1, 2, 3, 4, 5, 6}), {TStatKey::fromLow32(99999)}));
  EXPECT_EQ(f.drawValues("SHR2", 2), V{0});  // division by zero
  EXPECT_EQ(f.drawValues("SHR3", 2), V{40});  // (3-11)/20 = -0.4: the absolute value counts
}

TEST(ShreddingMethods, PrefetchCountsEveryCombinationAsTheFormulaValuesIt) {
  StatsFixture f;  // default formulas
  const auto entry = static_cast<std::size_t>(f.registry.indexOfCode("SHR1"));
  // The norm counts combinations per SHR1 value. The expected map values each combination alone
  // with kNoDraw in place of p and t, at two digits.
  const PrefetchData data = computePrefetch(f.registry, entry);
  // The same counts, each combination valued on its own.
  const shredding::CompiledFormula formula(f.registry.shredding().formulas[0]);
  std::map<std::uint32_t, std::uint32_t> expected;
  forEachCombination(1, kHighestNumber, [&](const TCombData& c) {
    ++expected[formula.value(shredding::FormulaInputs{{c.Values, shredding::kNoDraw, shredding::kNoDraw}}, 2)];
  });
  std::map<std::uint32_t, std::uint32_t> counted;
  std::uint64_t total = 0;
  for (const PrefetchRecord& r : data.records) {
    counted[r.key.low32()] = r.count;
    total += r.count;
  }
  // The counts must cover every combination exactly once.
  EXPECT_EQ(total, kTotalCombinations);
  EXPECT_EQ(counted, expected);
}

TEST(ShreddingForm, OpenClampsDigitsAndResultKeepsOneLine) {
  TStatList registry;
  TShreddingData s;
  // Digit counts outside the range at both ends.
  s.digits = {0, 7, 3};
  registry.setShredding(s);
  // Open clamps the digits into 1..5: 0 becomes 1 and 7 becomes 5.
  const TShreddingData open = shreddingFormOpen(registry);
  EXPECT_EQ(open.digits, (std::array<int, 3>{1, 5, 3}));
  TShreddingData edited = open;
  // A formula typed over several lines. The result turns CR and LF each into a space, so it stays
  // on one line, and clamps 9 to 5.
  edited.formulas[0] = "n1/\r\nn2";
  edited.digits[1] = 9;
  const TShreddingData r = shreddingFormResult(edited);
  EXPECT_EQ(r.formulas[0], "n1/  n2");
  EXPECT_EQ(r.digits[1], 5);
}

TEST(ShreddingForm, AcceptWritesTheSectionAndRetitlesKeepingFavourites) {
  test::TempDir dir;
  const DataPaths paths(dir.path(), dir.path());
  test::ScriptedHost host;
  TStatList registry;
  registry.registerAll();
  // A favourite and a custom title are saved first, so the test can check that retitling keeps
  // them.
  registry.setFavoritesText("NUMS,SHR1");
  registry.entry(static_cast<std::size_t>(registry.indexOfCode("NUMS"))).CustomTitle = "Мои числа";
  ASSERT_TRUE(registry.saveNames(paths.filterNames(), true, false, host));

  TShreddingData s;
  // On the way to the settings file the line break becomes a space and the digit count 9 is
  // clamped to 5. The last argument, false, leaves norms off.
  s.formulas = {"(n1+n2)/0", "n1/n2", "p1/\nn1"};
  s.digits = {3, 1, 9};
  shreddingFormAccept(host, registry, paths, s, false);

  // No box means the write succeeded, and the first message is the save-progress message.
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(host.messages.front(), "Сохранение файла конфигурации...");
  const TShreddingData stored = AnalysisSettings(paths.settings()).loadShredding();
  EXPECT_EQ(stored.formulas, (std::array<std::string, 3>{"(n1+n2)/0", "n1/n2", "p1/ n1"}));
  EXPECT_EQ(stored.digits, (std::array<int, 3>{3, 1, 5}));
  EXPECT_EQ(registry.shredding(), stored);

  const auto shr1 = static_cast<std::size_t>(registry.indexOfCode("SHR1"));
  EXPECT_EQ(registry.title(shr1), "Метод шинковки 1: (n1+n2)/0");  // the title changes at once
  // SHR1 stays a favourite after its title changes; SHR2 never was one.
  EXPECT_TRUE(registry.isFavorite(shr1));
  EXPECT_FALSE(registry.isFavorite(static_cast<std::size_t>(registry.indexOfCode("SHR2"))));
  EXPECT_EQ(registry.baseTitle(static_cast<std::size_t>(registry.indexOfCode("NUMS"))), "Мои числа");
  EXPECT_FALSE(std::filesystem::exists(paths.prefetchFolder()));  // norms are off

  // The new formula is in effect: every value 0.
  TDrawsArray draws = threeDraws();
  // The draws are set after accept to show that the registry's method uses the new formula
  // (n1+n2)/0, whose division by zero gives 0.
  registry.setDraws(&draws);
  auto m = registry.createObject(shr1);
  TStatDrawArray list;
  TLastValueArray last;
  TStatScratch scratch{};
  m->drawValues(2, 2, last, scratch, list, false);
  EXPECT_EQ(list[0].Key.low32(), 0u);
}

TEST(ShreddingForm, WriteFailureIsReportedAndTheFormulasStay) {
  test::TempDir dir;
  const DataPaths paths(dir.path(), dir.path());
  // A directory at the settings file path makes the write fail.
  std::filesystem::create_directories(paths.settings());  // a folder where the file should be
  test::ScriptedHost host;
  TStatList registry;
  registry.registerAll();
  TShreddingData s;
  s.formulas[1] = "n2/n1";
  shreddingFormAccept(host, registry, paths, s, false);
  ASSERT_EQ(host.texts(BoxKind::Error).size(), 1u);
  // The error text starts with the write-failure message and two CRs.
  EXPECT_EQ(host.texts(BoxKind::Error)[0].rfind("Ошибка записи в файл конфигурации!\r\r", 0), 0u);
  // Even after the failure, the registry keeps the new formula and SHR2's title follows it.
  EXPECT_EQ(registry.shredding().formulas[1], "n2/n1");
  EXPECT_EQ(registry.title(static_cast<std::size_t>(registry.indexOfCode("SHR2"))), "Метод шинковки 2: n2/n1");
}

TEST(ShreddingForm, AcceptRebuildsOnlyTheShreddingFilesWhenNormsAreOn) {
  test::TempDir dir;
  const DataPaths paths(dir.path(), dir.path());
  test::ScriptedHost host;
  TStatList registry;
  registry.registerAll();
  // Every other file exists already; the shredding files hold stale counts.
  std::filesystem::create_directories(paths.prefetchFolder());
  // Each method with a norm gets a prefetch file written beforehand, so rewritten files can be
  // told from untouched ones.
  for (std::size_t i = 0; i < registry.count(); ++i)
    if (registry.entry(i).StatClass->hasNorm())
      writeFileAtomic(prefetchFile(paths, registry.code(i)), encodePrefetch(test::standInPrefetch(registry, i)));

  TShreddingData s;
  // A division by zero, a literal 1/0 and an unbalanced parenthesis each give 0 for every
  // combination, so each rebuild finds a single key.
  s.formulas = {"n1/(n2-n2)", "1/0", "(1"};  // every value 0: a quick pass
  shreddingFormAccept(host, registry, paths, s, true);
  EXPECT_TRUE(host.boxes.empty());
  for (const char* code : {"SHR1", "SHR2", "SHR3"}) {
    // Each SHR file now holds one record: key 0, counted over all kTotalCombinations.
    const auto data = decodePrefetch(*readFileBytes(prefetchFile(paths, code)));
    ASSERT_TRUE(data) << code;
    ASSERT_EQ(data->records.size(), 1u) << code;
    EXPECT_EQ(data->records[0].key, TStatKey(0)) << code;
    EXPECT_EQ(data->records[0].count, kTotalCombinations) << code;
  }
  // NUMS still has the single record written before accept, so only the shredding files were
  // rebuilt.
  const auto nums = decodePrefetch(*readFileBytes(prefetchFile(paths, "NUMS")));
  ASSERT_TRUE(nums);
  EXPECT_EQ(nums->records.size(), 1u);  // left as it was
}
