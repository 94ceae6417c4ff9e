/*
 * Checks the methods that place the numbers on a grid with a configurable column count and an
 * optional segment map. Per draw they report the column, row or segment of each number, counts per
 * group, occupancy masks, runs of neighbouring numbers, tuples of groups, and the count in one
 * group. MatrixGroups maps a number to its group, and StatsFixture runs the methods over two
 * sample draws. computePrefetch counts each value over every combination and is checked against
 * closed formulas. positionTuples with anyTupleSelected, and TupleMatcher, are checked against
 * testing each tuple in turn.
 */
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "combs/generation.h"
#include "combs/prefetch.h"
#include "model/combinatorics.h"
#include "model/numbers.h"
#include "stats/families/matrix_groups.h"
#include "stats/families/tuple_matcher.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using V = std::vector<int>;
using T = std::vector<std::string>;
using Counts = std::map<std::string, int>;

TConfigData grid(int columns, std::string_view segments = "") {
  TConfigData c;
  c.matrixCols = columns;
  c.segments = segmentMapFromText(segments);
  return c;
}


// A stretch of 0 draws returns only the domain entries, so this lists the domain's texts in order.
T domainTexts(StatsFixture& f, const std::string& code) {
  auto m = f.method(code);
  T r;
  for (const auto& item : f.stretch(code, 0)) r.push_back(m->valueText(item));
  return r;
}

// The dynamic_cast to a reference throws std::bad_cast for a method that is not a
// TCustomGraphStat.
int measureOf(StatsFixture& f, const std::string& code, int index) {
  auto m = f.method(code);
  return dynamic_cast<TCustomGraphStat&>(*m).drawMeasure(index, false);
}

// Throws for an unknown code instead of letting -1 turn into a huge index.
std::size_t entry(StatsFixture& f, const std::string& code) {
  const int i = f.registry.indexOfCode(code);
  if (i < 0) throw std::logic_error("no method " + code);
  return static_cast<std::size_t>(i);
}

// On the 7 x 7 grid, drawn as 3 10 17 7 8 49: columns 3 3 3 7 1 7, rows 1 2 3 1 2 7 (a vertical
// run 3-10-17 in column 3; 7 and 8 are consecutive but in different rows). Drawn as 22 23 24 1 30 2:
// columns 1 2 3 1 2 2, rows 4 4 4 1 5 1 (a horizontal run 22-23-24, the pair 1-2, 23 over 30).
StatsFixture sample(const TConfigData& config = grid(7)) {
  return StatsFixture({draw(1, {3, 10, 17, 7, 8, 49}), draw(2, {22, 23, 24, 1, 30, 2})}, config);
}

std::uint64_t total(const PrefetchData& d) {
  std::uint64_t t = 0;
  for (const auto& r : d.records) t += r.count;
  return t;
}
}  // namespace

TEST(MatrixMethods, GridOfTheNumbers) {
  const TConfigData seven = grid(7);
  const MatrixGroups cols(seven, MatrixAxis::Columns), rows(seven, MatrixAxis::Rows);
  // Column is (n - 1) % columns + 1 and row is (n - 1) / columns + 1: 8 lies in column 1 of row 2,
  // and 49 in column 7 of row 7.
  EXPECT_EQ(cols(7), 7);
  EXPECT_EQ(rows(7), 1);
  EXPECT_EQ(cols(8), 1);
  EXPECT_EQ(rows(8), 2);
  EXPECT_EQ(cols(49), 7);
  EXPECT_EQ(rows(49), 7);

  const TConfigData ten = grid(10);
  const MatrixGroups rows10(ten, MatrixAxis::Rows), cols10(ten, MatrixAxis::Columns);
  // With ten columns, the numbers up to 49 fill five rows, the last one partly, so a column holds
  // up to 5 numbers and a row up to 10.
  EXPECT_EQ(rows10.presentCount(), 5);
  EXPECT_EQ(rows10(41), 5);
  EXPECT_EQ(cols10(10), 10);
  EXPECT_EQ(cols10(11), 1);
  EXPECT_EQ(cols10.capacity, 5);
  EXPECT_EQ(rows10.capacity, 10);

  // 1..3 in segment 1, 4..6 in 2, 7 in 3, the rest in 1; an entry outside 1..9 counts as 1.
  TConfigData marked = grid(7, "1112223");
  const MatrixGroups segments(marked, MatrixAxis::Segments);
  EXPECT_EQ((V{segments(1), segments(4), segments(6), segments(7), segments(8), segments(49)}), (V{1, 2, 2, 3, 1, 1}));
  // Entry 0 is outside 1 to 9, so number 1 falls back to segment 1.
  marked.segments[0] = 0;
  EXPECT_EQ(MatrixGroups(marked, MatrixAxis::Segments)(1), 1);
}

TEST(MatrixMethods, ColumnsAndRowsOfADraw) {
  StatsFixture f = sample();
  // Values are grouped by first appearance: columns 3 3 3 7 1 7 come out as 3 3 3 7 7 1.
  EXPECT_EQ(f.drawValues("COLS", 0), (V{3, 3, 3, 7, 7, 1}));  // in order of first appearance
  EXPECT_EQ(f.drawValues("ROWS", 0), (V{1, 1, 2, 2, 3, 7}));
  EXPECT_EQ(domainTexts(f, "COLS"), (T{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(f.method("ROWS")->parseValue("5"), 5);

  EXPECT_EQ(f.drawTexts("COLV", 0), (T{"1 x 1", "2 x 0", "3 x 3", "4 x 0", "5 x 0", "6 x 0", "7 x 2"}));
  EXPECT_EQ(f.drawTexts("ROWV", 0), (T{"1 x 2", "2 x 2", "3 x 1", "4 x 0", "5 x 0", "6 x 0", "7 x 1"}));
  EXPECT_EQ(f.stretch("COLV", 0).size(), 7u * 7u);  // every column with 0..6 numbers
  EXPECT_EQ(f.method("COLV")->parseValue("3 x 3"), 0);  // no value lists

  // The first draw occupies columns 1, 3 and 7, and rows 1, 2, 3 and 7.
  EXPECT_EQ(f.drawValues("COLN", 0), V{3});
  EXPECT_EQ(f.drawValues("ROWN", 0), V{4});
  // Six numbers occupy 1 to 6 rows, matching the six domain values. The second draw occupies rows
  // 1, 4 and 5.
  EXPECT_EQ(f.stretch("ROWN", 0).size(), 6u);
  EXPECT_EQ(measureOf(f, "ROWN", 1), 3);

  EXPECT_EQ(f.drawValues("COL3", 0), V{3});
  // Row 4 is empty in the first draw, so the count 0 occurs; the second draw has 22, 23 and 24
  // there.
  EXPECT_EQ(f.drawValues("ROW4", 0), V{0});
  EXPECT_EQ(f.registry.title(entry(f, "COL3")), "Количество чисел в 3 столбце матрицы");
  EXPECT_EQ(f.registry.title(entry(f, "ROW7")), "Количество чисел в 7 строке матрицы");
  const TStatDrawArray list = f.stretch("ROW4", 2);
  ASSERT_EQ(list.size(), 8u);  // 1..7 listed beforehand, 0 once it occurred
  // 0 is not in the domain and occurred only in the first draw, so it is appended after 1 to 7
  // with count 1.
  EXPECT_EQ(list[7].Key.k[0], 0);
  EXPECT_EQ(list[7].Count, 1);
}

TEST(MatrixMethods, TenColumns) {
  StatsFixture f({draw(1, {1, 10, 15, 41, 49, 20}), draw(2, {7, 8, 3, 13, 10, 11})}, grid(10));
  EXPECT_GE(f.registry.indexOfCode("COL10"), 0);
  EXPECT_EQ(f.registry.indexOfCode("COL11"), -1);
  EXPECT_GE(f.registry.indexOfCode("ROW5"), 0);
  EXPECT_EQ(f.registry.indexOfCode("ROW6"), -1);
  EXPECT_EQ(f.stretch("COLV", 0).size(), 10u * 6u);  // counts 0..5: a column holds five numbers
  EXPECT_EQ(f.stretch("ROWV", 0).size(), 5u * 7u);
  // A draw occupies 1 to 6 of the ten columns, but only 1 to 5 of the five rows.
  EXPECT_EQ(f.stretch("COLN", 0).size(), 6u);
  EXPECT_EQ(f.stretch("ROWN", 0).size(), 5u);
  EXPECT_EQ(f.stretch("COL3", 0).size(), 5u);   // 1..rows
  EXPECT_EQ(f.stretch("ROW2", 0).size(), 10u);  // 1..columns
  // The rows of 1 10 15 41 49 20 are 1 1 2 5 5 2.
  EXPECT_EQ(f.drawTexts("ROWV", 0), (T{"1 x 2", "2 x 2", "3 x 0", "4 x 0", "5 x 2"}));

  // Columns 1, 5, 9, 10 and rows 1, 2, 5 are occupied.
  EXPECT_EQ(f.drawTexts("COLM", 0), T{"1000100011 (547)"});
  EXPECT_EQ(f.drawTexts("ROWM", 0), T{"11001 (025)"});
  // "110" is taken as 11000, which is 24.
  EXPECT_EQ(f.method("ROWM")->parseValue("110"), 24);  // missing trailing bits are clear
  EXPECT_EQ(f.method("COLM")->parseValue("1000100011 (547)"), 547);

  // 3 over 13, 7 beside 8; 10 and 11 are consecutive but split by the row end.
  EXPECT_EQ(f.drawTexts("COLA", 1), T{"3 x 2"});
  EXPECT_EQ(f.drawTexts("ROWA", 1), T{"1 x 2"});
  // Only row 1 holds neighbours, 7 and 8.
  EXPECT_EQ(f.drawValues("ROWC", 1), V{1});
}

TEST(MatrixMethods, OccupancyMasks) {
  StatsFixture f = sample();
  // Columns 1, 3 and 7 give 64 + 16 + 1 = 81, and rows 1, 2, 3 and 7 give 113. The second draw's
  // columns 1, 2 and 3 give 112, and its rows 1, 4 and 5 give 64 + 8 + 4 = 76.
  EXPECT_EQ(f.drawTexts("COLM", 0), T{"1010001 (081)"});
  EXPECT_EQ(f.drawTexts("ROWM", 0), T{"1110001 (113)"});
  EXPECT_EQ(f.drawTexts("COLM", 1), T{"1110000 (112)"});
  EXPECT_EQ(f.drawTexts("ROWM", 1), T{"1001100 (076)"});
  EXPECT_TRUE(f.stretch("COLM", 0).empty());  // no domain
  auto m = f.method("COLM");
  EXPECT_EQ(m->parseValue("1010011 (083)"), 83);
  // "1x1" reads as 1010000, which is 80.
  EXPECT_EQ(m->parseValue("1x1"), 80);  // any other character is a clear bit

  // Past 32 columns the first columns are shifted out of the mask, and show as empty.
  StatsFixture wide({draw(1, {1, 2, 3, 9, 40, 41})}, grid(40));
  const T texts = wide.drawTexts("COLM", 0);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "0000000010000000000000000000000000000001 (2147483649)");
  EXPECT_EQ(wide.method("COLM")->parseValue(texts[0]), 2147483649);
}

TEST(MatrixMethods, Neighbours) {
  StatsFixture f = sample();
  EXPECT_EQ(f.drawTexts("COLA", 0), T{"3 x 3"});  // two pairs in column 3
  EXPECT_TRUE(f.drawTexts("ROWA", 0).empty());    // 7 and 8 lie in different rows
  // Only column 3 holds a vertical pair, and no row holds a horizontal one.
  EXPECT_EQ(f.drawValues("COLC", 0), V{1});
  EXPECT_EQ(f.drawValues("ROWC", 0), V{0});
  EXPECT_EQ(f.drawTexts("ROWA", 1), (T{"1 x 2", "4 x 3"}));
  EXPECT_EQ(f.drawTexts("COLA", 1), T{"2 x 2"});
  EXPECT_EQ(measureOf(f, "ROWC", 1), 2);
  // These neighbour methods have no domain.
  EXPECT_TRUE(f.stretch("COLA", 0).empty());
  EXPECT_TRUE(f.stretch("ROWC", 0).empty());
  auto m = f.method("COLA");
  EXPECT_EQ(m->parseValue("3 x 3"), 0);  // the whole text as an integer
  EXPECT_EQ(m->parseValue("3"), 3);

  // Two separate pairs in one column also give 3.
  StatsFixture split({draw(1, {1, 8, 29, 36, 5, 6})});
  EXPECT_EQ(split.drawTexts("COLA", 0), (T{"1 x 3"}));
  EXPECT_EQ(split.drawTexts("ROWA", 0), (T{"1 x 2"}));
}

TEST(MatrixMethods, TuplesOfColumnsAndRows) {
  StatsFixture f = sample();
  // Columns 3 3 3 7 1 7 give the adjacent pairs 3:3 twice, 3:7, 7:1 and 1:7. Rows 1 2 3 1 2 7 give
  // 1:2 twice, 2:3, 3:1 and 2:7.
  EXPECT_EQ(f.textCounts("KFS2", 0), (Counts{{"3:3", 2}, {"3:7", 1}, {"7:1", 1}, {"1:7", 1}}));
  EXPECT_EQ(f.textCounts("KRS2", 0), (Counts{{"1:2", 2}, {"2:3", 1}, {"3:1", 1}, {"2:7", 1}}));
  // Sorted 3 7 8 10 17 49: columns 3 7 1 3 3 7.
  EXPECT_EQ(f.textCounts("KFS2", 0, true), (Counts{{"3:7", 2}, {"7:1", 1}, {"1:3", 1}, {"3:3", 1}}));
  int mix = 0;
  for (const auto& [text, count] : f.textCounts("KRM3", 0)) mix += count;
  // C(6, 3) = 20 triples of positions, counted with repeats.
  EXPECT_EQ(mix, 20);
  // Positions {1,2,3,4} and {1,2,3,6} both give columns 3:3:3:7.
  EXPECT_EQ(f.textCounts("KFM4", 0)["3:3:3:7"], 2);
  EXPECT_EQ(f.textCounts("KRS4", 1)["4:4:4:1"], 1);
  // There is no domain, and a bare combination yields no tuples here either.
  EXPECT_TRUE(f.stretch("KFM2", 0).empty());
  TStatDrawArray none;
  f.method("KRM2")->combinationValues(comb({1, 2, 3, 4, 5, 6}), none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(f.registry.title(entry(f, "KFM2")), "Сочетания из 2 столбцов по всем числам тиража");
  EXPECT_EQ(f.registry.title(entry(f, "KRS3")), "Сочетания из 3 строк по соседним числам");
  EXPECT_EQ(f.registry.title(entry(f, "KGM4")), "Сочетания из 4 сегментов по всем числам тиража");
}

TEST(SegmentMethods, SegmentsOfADraw) {
  // 1..3 segment 1, 4..6 segment 2, 7 segment 3, the rest segment 1.
  StatsFixture f({draw(1, {1, 5, 7, 20, 30, 40})}, grid(7, "1112223"));
  EXPECT_EQ(f.drawValues("SGMS", 0), (V{1, 1, 1, 1, 2, 3}));
  EXPECT_EQ(domainTexts(f, "SGMS"), (T{"1", "2", "3"}));
  EXPECT_EQ(f.drawTexts("SGMV", 0), (T{"1 x 4", "2 x 1", "3 x 1"}));
  EXPECT_TRUE(f.stretch("SGMV", 0).empty());
  EXPECT_EQ(f.drawValues("SGMC", 0), V{3});
  EXPECT_TRUE(f.stretch("SGMC", 0).empty());
  EXPECT_EQ((V{measureOf(f, "SGM1", 0), measureOf(f, "SGM2", 0), measureOf(f, "SGM3", 0)}), (V{4, 1, 1}));
  EXPECT_EQ(f.registry.indexOfCode("SGM4"), -1);
  EXPECT_TRUE(f.stretch("SGM1", 0).empty());
  EXPECT_EQ(f.textCounts("KGS2", 0), (Counts{{"1:2", 1}, {"2:3", 1}, {"3:1", 1}, {"1:1", 2}}));
  EXPECT_EQ(f.registry.title(entry(f, "SGM2")), "Количество чисел в 2 сегменте матрицы");

  // Segments 1 and 3 only: segment 2 is registered but no draw reports it.
  StatsFixture gap({draw(1, {1, 5, 7, 20, 30, 40})}, grid(7, "33"));
  EXPECT_EQ(gap.drawTexts("SGMV", 0), (T{"1 x 5", "3 x 1"}));
  EXPECT_EQ(domainTexts(gap, "SGMS"), (T{"1", "3"}));
  EXPECT_EQ(measureOf(gap, "SGM2", 0), 0);

  // Every number in segment 1.
  StatsFixture one({draw(1, {1, 5, 7, 20, 30, 40})});
  EXPECT_GE(one.registry.indexOfCode("SGM1"), 0);
  EXPECT_EQ(one.registry.indexOfCode("SGM2"), -1);
  EXPECT_EQ(measureOf(one, "SGM1", 0), 6);
  EXPECT_EQ(one.drawValues("SGMC", 0), V{1});
}

TEST(MatrixMethods, RegistryOrder) {
  StatsFixture f;
  const int first = f.registry.indexOfCode("COLS");
  // The fifteen per-draw grid methods follow CHNC directly and the 18 tuple methods follow KCS4.
  // The per-group counts follow CHN7: seven columns, then seven rows, then the segments.
  ASSERT_EQ(first, f.registry.indexOfCode("CHNC") + 1);
  const char* codes[] = {"COLS", "ROWS", "COLV", "ROWV", "COLN", "ROWN", "COLM", "ROWM",
                         "COLA", "ROWA", "COLC", "ROWC", "SGMS", "SGMV", "SGMC"};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(f.registry.code(static_cast<std::size_t>(first + i)), codes[i]);
  const int tuples = f.registry.indexOfCode("KFM2");
  ASSERT_EQ(tuples, f.registry.indexOfCode("KCS4") + 1);
  const char* tupleCodes[] = {"KFM2", "KFM3", "KFM4", "KFS2", "KFS3", "KFS4", "KRM2", "KRM3", "KRM4",
                              "KRS2", "KRS3", "KRS4", "KGM2", "KGM3", "KGM4", "KGS2", "KGS3", "KGS4"};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(f.registry.code(static_cast<std::size_t>(tuples + i)), tupleCodes[i]);
  const int perColumn = f.registry.indexOfCode("COL1");
  ASSERT_EQ(perColumn, f.registry.indexOfCode("CHN7") + 1);
  EXPECT_EQ(f.registry.code(static_cast<std::size_t>(perColumn + 7)), "ROW1");
  EXPECT_EQ(f.registry.code(static_cast<std::size_t>(perColumn + 14)), "SGM1");
  EXPECT_EQ(f.registry.displayTitle(entry(f, "COLC"), true),
            "{ mtx } Количество столбцов матрицы со смежными числами [ NG ]");
  EXPECT_EQ(f.registry.displayTitle(entry(f, "KGS2"), true), "{ sgm } Сочетания из 2 сегментов по соседним числам [ S ]");
}

// Candidate 3 10 17 20 30 49: columns 3 3 3 6 2 7, rows 1 2 3 3 5 7, a vertical run 3-10-17.
// Candidate 1 2 3 22 23 40: rows 1 1 1 4 4 6, horizontal runs 1-2-3 and 22-23.
// With segments 1112223, candidate 1 4 7 8 9 10 has segments 1 2 3 1 1 1.
TEST(MatrixMethods, FilterTests) {
  StatsFixture f = sample(grid(7, "1112223"));
  const TCombData x = comb({3, 10, 17, 20, 30, 49});
  const TCombData y = comb({1, 2, 3, 22, 23, 40});
  const TCombData z = comb({1, 4, 7, 8, 9, 10});
  struct Case {
    const char* code;
    const TCombData& candidate;
    std::vector<TStatKey> selected;
    bool expected;
  } cases[] = {
      {"COLS", x, {TStatKey(6)}, true},
      {"COLS", x, {TStatKey(1), TStatKey(4)}, false},
      {"ROWS", x, {TStatKey(5)}, true},
      {"ROWS", x, {TStatKey(4), TStatKey(6)}, false},
      {"COLV", x, {TStatKey(3, 3)}, true},
      {"COLV", x, {TStatKey(3, 2)}, false},
      {"COLV", x, {TStatKey(1, 0)}, true},  // column 1 is empty
      {"COLV", x, {TStatKey(2, 0)}, false},
      {"ROWV", x, {TStatKey(3, 2)}, true},
      {"ROWV", x, {TStatKey(3, 1), TStatKey(4, 1)}, false},
      {"COLN", x, {TStatKey(4)}, true},
      {"COLN", x, {TStatKey(3)}, false},
      {"ROWN", x, {TStatKey(5)}, true},
      {"ROWN", x, {TStatKey(4)}, false},
      {"COLM", x, {TStatKey::fromLow32(0b0110011)}, true},
      {"COLM", x, {TStatKey::fromLow32(0b0110010)}, false},
      {"ROWM", x, {TStatKey::fromLow32(0b1110101)}, true},
      {"ROWM", x, {TStatKey::fromLow32(0b1110100)}, false},
      {"COLA", x, {TStatKey(3, 3)}, true},
      {"COLA", x, {TStatKey(3, 2)}, false},
      {"ROWA", x, {TStatKey(3, 2)}, false},
      {"ROWA", y, {TStatKey(4, 2)}, true},
      {"ROWA", y, {TStatKey(1, 2)}, false},
      {"COLC", x, {TStatKey(1)}, true},
      {"COLC", y, {TStatKey(1)}, false},
      {"ROWC", y, {TStatKey(2)}, true},
      {"ROWC", x, {TStatKey(1)}, false},
      {"KFM2", x, {TStatKey(6, 2)}, true},
      {"KFM2", x, {TStatKey(2, 6)}, false},
      {"KFS2", x, {TStatKey(3, 6)}, true},
      {"KFS2", x, {TStatKey(3, 2)}, false},
      {"KFS3", x, {TStatKey(3, 3, 6)}, true},
      {"KFM4", x, {TStatKey(3, 3, 6, 7)}, true},
      {"KFS4", x, {TStatKey(3, 3, 6, 7)}, false},
      {"KRM2", x, {TStatKey(1, 7)}, true},
      {"KRM2", x, {TStatKey(7, 1)}, false},
      {"KRS2", x, {TStatKey(3, 3)}, true},
      {"KRS2", x, {TStatKey(1, 3)}, false},
      {"COL3", x, {TStatKey(3)}, true},
      {"COL3", x, {TStatKey(2)}, false},
      {"COL1", x, {TStatKey(0)}, true},
      {"ROW3", x, {TStatKey(2)}, true},
      {"ROW3", x, {TStatKey(1)}, false},
      {"SGMS", z, {TStatKey(3)}, true},
      {"SGMS", x, {TStatKey(2), TStatKey(3)}, false},
      {"SGMV", z, {TStatKey(1, 4)}, true},
      {"SGMV", z, {TStatKey(1, 3)}, false},
      {"SGMV", x, {TStatKey(2, 0)}, true},
      {"SGMC", z, {TStatKey(3)}, true},
      {"SGMC", z, {TStatKey(2)}, false},
      {"SGM2", z, {TStatKey(1)}, true},
      {"SGM2", z, {TStatKey(0)}, false},
      {"KGM2", z, {TStatKey(2, 3)}, true},
      {"KGM2", z, {TStatKey(3, 2)}, false},
      {"KGS3", z, {TStatKey(3, 1, 1)}, true},
      {"KGS3", z, {TStatKey(1, 3, 1)}, false},
  };
  // Columns of x are 3 3 3 6 2 7, so its COLM mask is 32 + 16 + 2 + 1 = 0b0110011, and rows 1 2 3
  // 3 5 7 give 0b1110101. Tuple keys follow position order: 6 comes before 2 in x, so KFM2 (6, 2)
  // holds and (2, 6) does not. Row 1 of y holds the run 1-2-3, so ROWA (1, 2) fails. COLV (1, 0)
  // holds because column 1 of x is empty, while column 2 holds 30.
  for (const auto& k : cases) EXPECT_EQ(f.filter(k.code, k.candidate, k.selected), k.expected) << k.code;
}

// With seven columns of seven numbers the counts follow from choosing numbers per column.
TEST(MatrixMethods, PrefetchNorms) {
  StatsFixture f;
  const PrefetchData columns = computePrefetch(f.registry, entry(f, "COLN"));
  ASSERT_EQ(columns.records.size(), 6u);
  EXPECT_EQ(total(columns), kTotalCombinations);
  // One column: 7 columns times C(7, 6) = 7 ways. Six columns: 7 ways to leave one column out,
  // times 7^6 = 117649 choices of one number in each.
  EXPECT_EQ(columns.records[0].count, 7u * 7u);        // six of the seven numbers of one column
  EXPECT_EQ(columns.records[5].count, 7u * 117'649u);  // six columns, one number each

  const PrefetchData perRow = computePrefetch(f.registry, entry(f, "ROWV"));
  ASSERT_EQ(perRow.records.size(), 7u * 7u);
  // A row holding k numbers: C(7, k) choices inside it times C(42, 6 - k) outside, the same for
  // every row.
  for (const auto& r : perRow.records)
    EXPECT_EQ(r.count, choose(7, r.key.k[1]) * choose(42, 6 - r.key.k[1])) << r.key.k[0] << " x " << r.key.k[1];

  // A mask with k columns set: the combinations whose columns are exactly those, by inclusion and
  // exclusion over the columns left out.
  const PrefetchData masks = computePrefetch(f.registry, entry(f, "COLM"));
  // 2^7 - 2 = 126 masks: six numbers cannot cover all seven columns, and every combination
  // occupies at least one.
  EXPECT_EQ(masks.records.size(), 126u);  // every mask but none and all seven
  EXPECT_EQ(total(masks), kTotalCombinations);
  for (const auto& r : masks.records) {
    const int k = std::popcount(r.key.low32());
    std::int64_t exact = 0;
    for (int j = 0; j <= k; ++j)
      exact += (j % 2 ? -1 : 1) * static_cast<std::int64_t>(choose(k, j) * choose(7 * (k - j), 6));
    EXPECT_EQ(r.count, static_cast<std::uint64_t>(exact)) << r.key.low32();
  }

  // Six numbers of one column in a row: 1 8 .. 36 or 8 15 .. 43.
  const PrefetchData runs = computePrefetch(f.registry, entry(f, "COLA"));
  for (const auto& r : runs.records)
    if (r.key.k[1] == 6) EXPECT_EQ(r.count, 2u) << r.key.k[0];
}

TEST(SegmentMethods, PrefetchNorms) {
  // Segment 1 holds 45 numbers, segment 2 three and segment 3 one.
  StatsFixture f({}, grid(7, "1112223"));
  const PrefetchData d = computePrefetch(f.registry, entry(f, "SGMV"));
  const int sizes[] = {0, 45, 3, 1};
  // Segment 1's 45 numbers leave only 4 outside, so it holds 2 to 6 numbers (5 values). Segment 2
  // holds 0 to 3 (4 values) and segment 3 holds 0 or 1 (2 values).
  EXPECT_EQ(d.records.size(), 5u + 4u + 2u);  // only the counts that occur
  for (const auto& r : d.records) {
    const int s = sizes[r.key.k[0]];
    // sizes[0] is unused, since segments are numbered from 1.
    EXPECT_EQ(r.count, choose(s, r.key.k[1]) * choose(49 - s, 6 - r.key.k[1])) << r.key.k[0] << " x " << r.key.k[1];
  }
  EXPECT_EQ(total(d), 3u * kTotalCombinations);  // one value per segment and combination
}

// The tuple test with its per-position shortcut answers as testing every tuple in turn would.
TEST(GroupTally, TupleTestMatchesTheTupleByTupleTest) {
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  for (TupleKind kind : {TupleKind::Mix, TupleKind::Seq})
    for (int size = 2; size <= 4; ++size) {
      const PositionTuples& t = positionTuples(kind, size);
      int hits = 0;
      // Each round draws 1 to 4 keys with components 1 to 3 in the first size places, and six
      // group values 1 to 3. These small ranges make both answers common.
      for (int round = 0; round < 2000; ++round) {
        std::vector<TStatKey> keys;
        for (int k = 0; k < 1 + next(4); ++k) {
          TStatKey key;
          for (int j = 0; j < size; ++j) key.k[j] = static_cast<std::uint16_t>(1 + next(3));
          keys.push_back(key);
        }
        const SelectedValues selected(keys);
        std::uint8_t values[6];
        for (auto& v : values) v = static_cast<std::uint8_t>(1 + next(3));
        bool expected = false;
        // Expected answer: whether the key of any of the t.count position tuples is selected.
        for (int i = 0; i < t.count; ++i) expected = expected || selected.has(tupleKey(t, i, values));
        EXPECT_EQ(anyTupleSelected(t, values, selected), expected);
        hits += expected ? 1 : 0;
      }
      EXPECT_GT(hits, 20);  // both answers occur
      EXPECT_LT(hits, 1980);
    }
}

// Over a pass in list order, with damaged records and changes of selection on the way, the matcher
// that keeps its answer per first five numbers answers as the tuple test of the six groups does.
TEST(GroupTally, TupleMatcherAnswersAsTheTupleTestOfTheGroups) {
  std::uint32_t seed = 777;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  std::vector<TCombData> combs;
  forEachCombination(28, 49, [&](const TCombData& c) { combs.push_back(c); });
  const std::vector<TCombData> odd = {TCombData{{0, 0, 0, 0, 0, 0}}, TCombData{{30, 31, 32, 33, 34, 60}},
                                      TCombData{{30, 30, 30, 30, 30, 30}}, TCombData{{200, 31, 32, 33, 34, 35}}};
  // The four inserted records hold zeros, repeated numbers and values past the grid, and the
  // matcher must still answer for them as the tuple test does.
  combs.insert(combs.begin() + 5000, odd.begin(), odd.end());
  // One map puts five consecutive numbers in a group; the other gives the column on a seven-column
  // grid.
  const GroupMap maps[] = {GroupMap::of([](int n) { return (n - 1) / 5 + 1; }),
                           GroupMap::of([](int n) { return (n - 1) % 7 + 1; })};
  for (const GroupMap& map : maps)
    for (TupleKind kind : {TupleKind::Mix, TupleKind::Seq})
      for (int size = 2; size <= 4; ++size) {
        const PositionTuples& t = positionTuples(kind, size);
        TupleMatcher matcher(t);
        std::size_t hits = 0, mismatches = 0;
        // The selection changes every 4000 records, so an answer kept from the previous selection
        // would show up as a mismatch.
        for (std::size_t from = 0; from < combs.size(); from += 4000) {
          // Tuples of some combination, or components 0 .. count + 1, now and then one beyond the size.
          std::vector<TStatKey> keys;
          for (int k = 0; k < 1 + next(6); ++k) {
            const auto groups = groupsOf(map, combs[static_cast<std::size_t>(next(static_cast<int>(combs.size())))].Values);
            // A key taken from one tuple of a real combination's groups matches often. The random
            // replacement uses components 0 to count + 1, which reach past the map's groups at
            // both ends.
            TStatKey key = tupleKey(t, next(t.count), groups.data());
            if (next(2) == 0)
              for (int j = 0; j < size; ++j) key.k[j] = static_cast<std::uint16_t>(next(map.count() + 2));
            // Puts a component beyond the tuple size, which the matcher must handle as the tuple
            // test does.
            if (size < 4 && next(8) == 0) key.k[size] = 1;
            keys.push_back(key);
          }
          const SelectedValues selected(keys);
          for (std::size_t i = from; i < std::min(combs.size(), from + 4000); ++i) {
            const std::uint8_t* six = combs[i].Values;
            const bool expected = anyTupleSelected(t, groupsOf(map, six).data(), selected);
            // The expected answer works on groups computed per record, while the matcher takes the
            // raw six numbers and the map.
            mismatches += matcher.anySelected(map, six, selected) != expected ? 1 : 0;
            hits += expected ? 1 : 0;
          }
        }
        EXPECT_EQ(mismatches, 0u) << map.count() << " " << size;
        EXPECT_GT(hits, 100u);  // both answers occur
        EXPECT_LT(hits, combs.size() - 100);
      }
}
