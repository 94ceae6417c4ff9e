/*
 * Checks the theoretical count of 6-of-49 combinations per sum against brute force. It then checks
 * the figures sumDistribution derives from that count and from the draws, and the five chart
 * series built from them, including for an empty archive.
 */
#include <gtest/gtest.h>

#include "support/stats_fixture.h"
#include "views/sum_distribution.h"
#include "views/view_grid.h"

using namespace tombaro;
using test::draw;

TEST(SumDistribution, CountingEqualsTheEnumerationOfEveryCombination) {
  std::array<std::uint32_t, kMaxSum + 1> enumerated{};
  // Strictly increasing a < b < ... < f visits each combination once; sums run from 21 (1 to 6) to
  // 279 (44 to 49).
  for (int a = 1; a <= 44; ++a)
    for (int b = a + 1; b <= 45; ++b)
      for (int c = b + 1; c <= 46; ++c)
        for (int d = c + 1; d <= 47; ++d)
          for (int e = d + 1; e <= 48; ++e)
            for (int f = e + 1; f <= 49; ++f) ++enumerated[static_cast<std::size_t>(a + b + c + d + e + f)];
  EXPECT_EQ(theoreticalSumCounts(), enumerated);
}

TEST(SumDistribution, FiguresOfTheTheoreticalTally) {
  const SumDistribution d = sumDistribution({draw(1, {1, 2, 3, 4, 5, 6}), draw(2, {10, 20, 30, 40, 45, 5}),
                                             draw(3, {6, 5, 4, 3, 2, 1})});
  ASSERT_EQ(d.theory.size(), 259u);
  EXPECT_EQ(d.theory.front(), (SumCount{21, 1}));
  EXPECT_EQ(d.theory.back(), (SumCount{279, 1}));
  // The tally is symmetric around 150, since replacing each x by 50 - x maps a sum s to 300 - s;
  // that is why the bands pair 100 with 200, 110 with 190 and 120 with 180.
  EXPECT_EQ(d.theory[150 - 21], (SumCount{150, 165'772}));
  EXPECT_EQ(d.tmax, 165'772);
  EXPECT_EQ(d.tmin, 1);
  // These equal floor(165772 · k) + 1 for k = 1/3, 1/2 and 2/3: 55257 + 1, 82886 + 1 and 110514 +
  // 1.
  EXPECT_EQ(d.threshold, (std::array<int, 3>{55'258, 82'887, 110'515}));
  EXPECT_EQ(d.low, (std::array<int, 3>{100, 110, 120}));
  EXPECT_EQ(d.high, (std::array<int, 3>{200, 190, 180}));

  EXPECT_EQ(d.actual, (std::vector<SumCount>{{21, 2}, {150, 1}}));
  EXPECT_EQ(d.amax, 2);
  // scaled maps a theoretical count onto the actual axis as v / tmax · amax, so tmax lands on amax
  // = 2.
  EXPECT_EQ(d.scaled(165'772), 2.0);
  EXPECT_EQ(d.scaled(1), 1.0 / 165'772 * 2);

  const auto series = sumDistributionSeries(d);
  ASSERT_EQ(series.size(), 5u);
  EXPECT_EQ(series[0].title, "Фактическое распределение сумм (по тиражам)");
  EXPECT_EQ(series[0].colour, rgb(255, 0, 0));
  EXPECT_TRUE(series[0].pointer);
  EXPECT_TRUE(series[0].createdWithLabels);
  EXPECT_EQ(series[0].points.size(), 2u);
  EXPECT_EQ(series[1].title, "Теоретическое распределение сумм (по комбинациям)");
  EXPECT_EQ(series[1].colour, rgb(128, 0, 0));
  EXPECT_FALSE(series[1].pointer);
  EXPECT_EQ(series[1].points[150 - 21].y, 2.0);
  const char* titles[3] = {"Диапазон 1 (от 1/3 и выше по оси Y) - суммы 100-200",
                           "Диапазон 2 (от 1/2 и выше по оси Y) - суммы 110-190",
                           "Диапазон 3 (от 2/3 и выше по оси Y) - суммы 120-180"};
  const std::uint32_t colours[3] = {rgb(0, 128, 0), rgb(0, 0, 255), rgb(255, 0, 255)};
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& band = series[2 + k];
    EXPECT_EQ(band.title, titles[k]);
    EXPECT_EQ(band.colour, colours[k]);
    ASSERT_EQ(band.points.size(), 259u);
    EXPECT_EQ(band.points.front().y, d.scaled(d.threshold[k]));
    EXPECT_EQ(band.points.back().y, band.points.front().y);
  }
}

TEST(SumDistribution, EmptyArchiveLiesAtZero) {
  const SumDistribution d = sumDistribution({});
  EXPECT_TRUE(d.actual.empty());
  // With amax at 0, every scaled value, bands included, is 0.
  EXPECT_EQ(d.amax, 0);
  EXPECT_EQ(d.theory.size(), 259u);
  for (const auto& s : sumDistributionSeries(d)) {
    EXPECT_EQ(s.title.empty(), false);
    for (const auto& p : s.points) EXPECT_EQ(p.y, 0.0) << s.title;
  }
}
