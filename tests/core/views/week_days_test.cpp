#include <gtest/gtest.h>

#include "support/stats_fixture.h"
#include "views/week_days.h"

using namespace tombaro;

namespace {
TDrawData dated(int number, std::initializer_list<int> values, const std::string& date) {
  TDrawData d = test::draw(number, values);
  d.setDate(date);
  return d;
}
const std::array<std::string, kWeekDays> kDays = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
}  // namespace

TEST(WeekDays, EmptyAndUnreadableDatesAddNothing) {
  // 30/12/1899, the zero date, was a Saturday: an empty date must not count there.
  for (const std::string date : {"", "   ", "31/02/2019", "ab/cd/efgh", "00/00/0000"}) {
    const WeekTable t = WeekTable::build({dated(1, {1, 2, 3, 4, 5, 6}, date)}, 0, 10);
    EXPECT_EQ(t.largest(), 0) << '"' << date << '"';
    for (int day = 1; day <= kWeekDays; ++day) EXPECT_EQ(t.count(day, 1), 0) << '"' << date << '"';
  }
}

TEST(WeekDays, TwoMondaysWith17) {
  // 06/01/2025 and 13/01/2025 were Mondays, 11/01/2025 a Saturday, 12/01/2025 a Sunday.
  const TDrawsArray d = {dated(1, {17, 2, 3, 4, 5, 6}, "06/01/2025"), dated(2, {17, 8, 9, 10, 11, 12}, "11/01/2025"),
                         dated(3, {17, 20, 21, 22, 23, 0}, "13/01/2025"), dated(4, {49, 48, 47, 46, 45, 44}, "12/01/2025")};
  const WeekTable t = WeekTable::build(d, 3, 1000);
  EXPECT_EQ(t.count(1, 17), 2);
  EXPECT_EQ(t.text(1, 17), "2");
  EXPECT_EQ(t.count(6, 17), 1);
  EXPECT_EQ(t.count(7, 49), 1);
  EXPECT_EQ(t.text(2, 17), "");
  EXPECT_EQ(t.largest(), 2);
  EXPECT_EQ(t.colour(1, 17), rgb(255, 0, 0));      // the largest count: pure red
  EXPECT_EQ(t.colour(6, 17), rgb(255, 128, 128));  // 127.5 rounds up
  EXPECT_EQ(t.colour(2, 17), std::nullopt);        // empty
  EXPECT_EQ(t.text(0, 17), "17");

  // The stretch ending at draw 2, two draws long (draws 1 and 2).
  const WeekTable back = WeekTable::build(d, 1, 2);
  EXPECT_EQ(back.count(1, 17), 1);
  EXPECT_EQ(back.count(6, 17), 1);
  EXPECT_EQ(back.count(1, 20), 0);
  EXPECT_EQ(back.count(7, 49), 0);
  EXPECT_EQ(WeekTable::build(d, -1, 10).largest(), 0);
}

TEST(WeekDays, ChartOfTheCurrentCell) {
  const TDrawsArray d = {dated(1, {17, 2, 3, 4, 5, 6}, "06/01/2025"), dated(2, {17, 8, 9, 10, 11, 12}, "07/01/2025")};
  const WeekTable t = WeekTable::build(d, 1, 10);
  // By days: the column's count for each day, labelled with the day names.
  const ChartSeries byDays = t.chart(17, 2, true, false, kDays);
  ASSERT_EQ(byDays.points.size(), 7u);
  EXPECT_EQ(byDays.points[0].y, 1);
  EXPECT_EQ(byDays.points[1].y, 1);
  EXPECT_EQ(byDays.points[2].y, 0);
  EXPECT_EQ(byDays.points[6].label, "Вс");
  EXPECT_EQ(byDays.colour, rgb(0, 128, 0));
  EXPECT_FALSE(byDays.markers);
  // By numbers: the row's count for each number.
  const ChartSeries byNumbers = t.chart(17, 2, false, true, kDays);
  ASSERT_EQ(byNumbers.points.size(), 49u);
  EXPECT_EQ(byNumbers.points[7].x, 8);
  EXPECT_EQ(byNumbers.points[7].y, 1);
  EXPECT_EQ(byNumbers.points[1].y, 0);
  EXPECT_TRUE(byNumbers.markers);
  EXPECT_EQ(byNumbers.lineWidth, 2);
  EXPECT_EQ(byNumbers.markerColour, rgb(255, 0, 255));

  EXPECT_EQ(weekSelectedNumbers({5, 3, 7, 4}), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(weekSelectedNumbers({0, 1, 2, 7}), (std::vector<int>{1, 2}));
  EXPECT_TRUE(weekSelectedNumbers({0, 1, 0, 7}).empty());
}
