// The rows of the details dialog: number and date, then one row per method that rates six numbers.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "archive/draw_details.h"
#include "core/archive/archive_support.h"
#include "stats/stat_list.h"

using namespace tombaro;
using test::makeDraw;

namespace {

struct DetailsFixture {
  DrawArchive archive;
  TStatList registry;
  DetailsFixture() {
    archive.append(makeDraw(101, {1, 2, 3, 4, 5, 6}, 7, "01/02/2020"));     // sum 21
    archive.append(makeDraw(102, {10, 20, 30, 40, 41, 42}, 9, "05/02/2020"));  // sum 183
    archive.append(makeDraw(103, {49, 3, 17, 8, 22, 11}, 5, "08/02/2020"));   // sum 110
    registry.setDraws(&archive.draws());
    registry.registerAll();
  }
  std::string title(const std::string& code) const {
    return registry.displayTitle(static_cast<std::size_t>(registry.indexOfCode(code)), false);
  }
  // Method rows by title.
  static std::map<std::string, std::string> byTitle(const std::vector<InfoRow>& rows) {
    std::map<std::string, std::string> m;
    for (const auto& r : rows) m[r.property] = r.value;
    return m;
  }
};

}  // namespace

TEST(DrawDetails, DrawRowsFollowTheRegistryAndRateTheDrawAtItsIndex) {
  DetailsFixture f;
  const auto rows = drawDetailsRows(f.registry, f.archive, 2, false);
  ASSERT_GT(rows.size(), 2u);
  EXPECT_EQ(rows[0].property, "Номер тиража:");
  EXPECT_EQ(rows[0].value, "103");
  EXPECT_EQ(rows[1].property, "Дата тиража:");
  EXPECT_EQ(rows[1].value, "08/02/2020");

  // Exactly the listed graph methods, in registry order.
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < f.registry.count(); ++i) {
    const StatClassInfo& c = *f.registry.entry(i).StatClass;
    if (c.available() && c.listed && c.graph()) expected.push_back(f.registry.displayTitle(i, false));
  }
  std::vector<std::string> shown;
  for (std::size_t i = 2; i < rows.size(); ++i) shown.push_back(rows[i].property);
  EXPECT_EQ(shown, expected);

  const auto values = DetailsFixture::byTitle(rows);
  EXPECT_EQ(values.at(f.title("SUMS")), "110");
  EXPECT_EQ(values.at(f.title("POS1")), "49");           // drawn order
  EXPECT_EQ(values.at(f.title("POE1")), "5");            // the extra number
  EXPECT_EQ(values.at(f.title("SUMC")), "-73");          // 110 - 183: the draw before index 2
  EXPECT_EQ(values.count(f.title("NUMS")), 0u);          // not a single value per draw
  EXPECT_EQ(values.at(f.title("EVEN")), "2");            // 8 and 22

  const auto sorted = DetailsFixture::byTitle(drawDetailsRows(f.registry, f.archive, 2, true));
  EXPECT_EQ(sorted.at(f.title("POS1")), "3");
  EXPECT_EQ(sorted.at(f.title("POS6")), "49");

  // The oldest draw has nothing before it.
  EXPECT_EQ(DetailsFixture::byTitle(drawDetailsRows(f.registry, f.archive, 0, false)).at(f.title("SUMC")), "21");
  EXPECT_TRUE(drawDetailsRows(f.registry, f.archive, 3, false).empty());
}

TEST(DrawDetails, CombinationIsRatedAsTheDrawAfterTheOffset) {
  DetailsFixture f;
  const TCombData comb{{2, 4, 6, 8, 10, 12}};  // sum 42
  auto rows = combinationDetailsRows(f.registry, f.archive, comb, false);
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows[0].property, "Номер тиража:");
  auto values = DetailsFixture::byTitle(rows);
  EXPECT_EQ(values.count("Дата тиража:"), 0u);
  EXPECT_EQ(values.at(f.title("SUMS")), "42");
  EXPECT_EQ(values.at(f.title("SUMC")), "-68");  // after draw 103 (sum 110)
  EXPECT_EQ(values.at(f.title("POE1")), "0");

  f.archive.setOffset(1);  // the newest draw in use is 102 (sum 183)
  values = DetailsFixture::byTitle(combinationDetailsRows(f.registry, f.archive, comb, false));
  EXPECT_EQ(values.at(f.title("SUMC")), "-141");
}
