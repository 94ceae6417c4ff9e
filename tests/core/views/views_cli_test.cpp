/*
 * Drives the command-line views and their filter commands against the sample archive and checks
 * the printed tab-separated lines against facts read straight from the CSV. RealArchive imports
 * the sample into a fresh data folder and keeps the parsed draws, oldest first, so each test can
 * derive the expected text. lines() runs one command and returns its output lines after checking
 * the exit status and the trailing line break. Some checks hold only for this sample, such as the
 * largest repeat count and every draw having a date.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "archive/draws_csv.h"
#include "base/layout_file.h"
#include "base/text.h"
#include "combs/comb_list.h"
#include "combs/generation.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

using namespace tombaro;

namespace {
// A data folder holding the real archive, with the draws read straight from the CSV file.
struct RealArchive {
  test::TempDir dir;
  std::string data = "--data '" + dir.path().string() + "' ";
  std::vector<TDrawData> draws;

  RealArchive() {
    EXPECT_EQ(test::runCli(data + "draws import '" + TOMBARO_SAMPLE_DRAWS + "'").out, "3622\n");
    std::ifstream csv(TOMBARO_SAMPLE_DRAWS);
    for (std::string line; std::getline(csv, line);)
      if (const CsvLine d = csvLineDraw(trim(line), 0); d.kind == CsvLine::Kind::Draw) draws.push_back(d.draw);
  }
  std::vector<std::string> lines(const std::string& args) const {
    const auto r = test::runCli(data + args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.out;
    auto l = split(r.out, "\n");
    // split leaves an empty last element when the output ends with a line break; that element is
    // checked and dropped.
    EXPECT_EQ(l.back(), "") << args;  // every line ends with a line break
    l.pop_back();
    return l;
  }
};

// Joins the six drawn values in drawn order with the separator, as the layout and its log print
// them.
std::string joined(const TDrawData& d, const char* separator) {
  std::string s;
  for (int k = 0; k < 6; ++k) s += (k ? separator : "") + std::to_string(d.Values[k]);
  return s;
}
}  // namespace

TEST(ViewsCli, CardAndItsColours) {
  RealArchive a;
  const auto card = a.lines("card");
  ASSERT_EQ(card.size(), 3622u);
  const TDrawData& newest = a.draws.back();
  const auto first = split(card[0], "\t");
  // 51 fields: the draw number, one column per number 1..49 (empty unless drawn) and the extra
  // number.
  ASSERT_EQ(first.size(), 51u);
  EXPECT_EQ(first[0], std::to_string(newest.Number));
  EXPECT_EQ(first[50], std::to_string(newest.Extra));
  int filled = 0;
  for (int n = 1; n <= 49; ++n) {
    const bool in = std::find(std::begin(newest.Values), std::end(newest.Values), n) != std::end(newest.Values);
    EXPECT_EQ(first[static_cast<std::size_t>(n)], in ? std::to_string(n) : "") << n;
    filled += in;
  }
  EXPECT_EQ(filled, 6);
  EXPECT_TRUE(split(card.back(), "\t")[0] == "1");

  const std::regex colour("[0-9A-F]{6}");
  const auto colours = split(a.lines("card --colors")[0], "\t");
  ASSERT_EQ(colours.size(), 51u);
  EXPECT_EQ(colours[0], first[0]);
  EXPECT_EQ(colours[50], first[50]);
  // Number columns carry six uppercase hex digits; the draw number and extra columns repeat the
  // card's text.
  for (int n = 1; n <= 49; ++n) EXPECT_TRUE(std::regex_match(colours[static_cast<std::size_t>(n)], colour)) << n;
  // Both colour options off: the grid's own colour everywhere.
  const LayoutFile layout(a.dir / "Tombaro_6r49.frm");
  // The CLI reads these options from the layout file in the data folder, so flipping them here
  // changes the next run's output.
  layout.setFlag(layout::ColorCard, false);
  layout.setFlag(layout::ColorCardSequences, false);
  const auto plain = split(a.lines("card --colors")[0], "\t");
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(plain[static_cast<std::size_t>(n)], "-");

  // An empty archive: one empty row.
  test::TempDir empty;
  EXPECT_EQ(test::runCli("--data '" + empty.path().string() + "' card").out, std::string(50, '\t') + "\n");
}

TEST(ViewsCli, LayoutCompareListsAndWeek) {
  RealArchive a;
  const TDrawData& newest = a.draws.back();
  const TDrawData& before = a.draws[a.draws.size() - 2];
  // A one-draw layout is a header row with the draw number and one count-1 row holding its numbers
  // in drawn order.
  EXPECT_EQ(a.lines("layout --len 1"),
            (std::vector<std::string>{"\t" + std::to_string(newest.Number), "1\t" + joined(newest, ", ")}));
  // One draw back the newest draw's numbers are bracketed where the stretch has them.
  const auto back = a.lines("layout --len 1 --offset 1");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], "\t" + std::to_string(before.Number));
  const auto grid = a.lines("layout");
  EXPECT_GT(grid.size(), 2u);
  for (const auto& line : grid) EXPECT_EQ(split(line, "\t").size(), split(grid[0], "\t").size());

  // Each list k covers the k draws ending at the draw before the newest, so its caption runs from
  // draws[size - 1 - k] to that draw.
  const auto compare = a.lines("layout compare --lens 1,2,3,4,5 --offset 1");
  int lists = 0, numbers = 0;
  for (const auto& line : compare) {
    const auto f = split(line, "\t");
    if (f[0] == "list") {
      ++lists;
      EXPECT_EQ(f[1], std::to_string(lists));
      const int oldest = a.draws[a.draws.size() - 1 - static_cast<std::size_t>(lists)].Number;
      EXPECT_EQ(f[2], std::to_string(oldest) + " - " + std::to_string(before.Number));
    } else {
      ASSERT_EQ(f.size(), 2u) << line;
      // Each count line says how many times its numbers occur, so count times numbers adds up the
      // draw values of all five lists: 6 · (1 + 2 + 3 + 4 + 5) = 90.
      numbers += std::stoi(f[0]) * static_cast<int>(split(f[1], ",").size());
    }
  }
  EXPECT_EQ(lists, 5);
  EXPECT_EQ(numbers, 6 * (1 + 2 + 3 + 4 + 5));
  // compare[1] is list 1's only count line, holding the one draw's numbers in drawn order.
  EXPECT_EQ(split(compare[1], "\t")[1], joined(before, ", "));

  const auto week = a.lines("week --len 500 --offset 3");
  ASSERT_EQ(week.size(), 8u);
  long total = 0;
  // There are seven day lines, each holding the day number and 49 counts with zero shown empty,
  // followed by the max line.
  for (int day = 1; day <= 7; ++day) {
    const auto f = split(week[static_cast<std::size_t>(day - 1)], "\t");
    ASSERT_EQ(f.size(), 50u);
    EXPECT_EQ(f[0], std::to_string(day));
    for (std::size_t n = 1; n < 50; ++n) total += f[n].empty() ? 0 : std::stol(f[n]);
  }
  EXPECT_EQ(total, 6 * 500);  // every draw of the sample has a date
  EXPECT_TRUE(week[7].starts_with("max\t"));
}

TEST(ViewsCli, RepeatsAndSums) {
  RealArchive a;
  // With one draw compared once back, a row appears only if the newest draw and the one before
  // share a number, and the output always ends with the max line.
  const auto repeats = a.lines("repeats --len 1 --deep 1");
  const TDrawData& newest = a.draws.back();
  const TDrawData& before = a.draws[a.draws.size() - 2];
  int shared = 0;
  for (int v : newest.Values) shared += std::find(std::begin(before.Values), std::end(before.Values), v) != std::end(before.Values);
  if (shared) {
    ASSERT_EQ(repeats.size(), 2u);
    EXPECT_EQ(repeats[0], std::to_string(newest.Number) + "\t" + std::to_string(shared) + "\t1\t" +
                              std::to_string(before.Number));
  }
  EXPECT_EQ(repeats.back(), "max\t" + std::to_string(shared));
  const auto deep = a.lines("repeats");
  // 4 holds for the sample archive under the stored default settings.
  EXPECT_EQ(deep.back(), "max\t4");
  for (std::size_t i = 0; i + 1 < deep.size(); ++i) {
    const auto f = split(deep[i], "\t");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(split(f[3], " ").size(), static_cast<std::size_t>(std::stoi(f[2])));
  }

  const auto sums = a.lines("sums");
  int actual = 0, theory = 0, draws = 0;
  for (const auto& line : sums) {
    const auto f = split(line, "\t");
    if (f[0] == "actual") {
      ++actual;
      // The third field of each actual line is its draw count, so the counts add up to the archive
      // size.
      draws += std::stoi(f[2]);
    }
    if (f[0] == "theory") ++theory;
  }
  EXPECT_EQ(draws, 3622);
  EXPECT_EQ(theory, 259);
  const std::size_t bands = static_cast<std::size_t>(actual + theory);
  // The output holds the actual lines, 259 theory lines, three band lines and the max line.
  ASSERT_EQ(sums.size(), bands + 4);
  // The first theory line follows the actual lines and shows sum 21 with one combination; its
  // fourth field is taken from the output itself and is not checked.
  EXPECT_EQ(sums[static_cast<std::size_t>(actual)], "theory\t21\t1\t" + split(sums[static_cast<std::size_t>(actual)], "\t")[3]);
  EXPECT_TRUE(sums[bands].starts_with("band\t1\t55258\t100\t200\t")) << sums[bands];
  EXPECT_TRUE(sums[bands].ends_with("\tДиапазон 1 (от 1/3 и выше по оси Y) - суммы 100-200"));
  EXPECT_TRUE(sums[bands + 2].starts_with("band\t3\t110515\t120\t180\t"));
  EXPECT_TRUE(sums.back().starts_with("max\t165772\t1\t"));
}

TEST(ViewsCli, NumberFiltersPrintTheirLogRow) {
  RealArchive a;
  // This is the same removal of 5, 6 and 7 over all combinations, leaving 9,366,819.
  EXPECT_EQ(a.lines("week filter --cols 5-7 --delete"), std::vector<std::string>{"Неделя\t5; 6; 7\t9366819"});

  // A small list: the newest draw's numbers, and six numbers it does not hold.
  const TDrawData& newest = a.draws.back();
  std::vector<int> drawn(std::begin(newest.Values), std::end(newest.Values));
  std::sort(drawn.begin(), drawn.end());
  TCombData hit, miss;
  // miss takes the six smallest numbers the newest draw lacks, so no filter on the newest draw's
  // numbers touches it.
  for (int k = 0, n = 1; k < 6; ++n)
    if (!std::binary_search(drawn.begin(), drawn.end(), n)) miss.Values[k++] = static_cast<std::uint8_t>(n);
  for (int k = 0; k < 6; ++k) hit.Values[k] = static_cast<std::uint8_t>(drawn[static_cast<std::size_t>(k)]);
  CombList small;
  small.push_back(hit);
  small.push_back(miss);
  const std::string in = (a.dir / "small.lcv").string();
  writeCombinationFile(in, small);

  std::string values;
  for (int v : drawn) values += (values.empty() ? "" : "; ") + std::to_string(v);
  // Keeping on the newest draw's numbers leaves one combination; the card's log lists the numbers
  // in ascending order, while the layout's log below keeps drawn order.
  EXPECT_EQ(a.lines("card filter --rows 1-1 --cols 1-49 --keep --in '" + in + "'"),
            std::vector<std::string>{"Карта\t" + values + "\t1"});
  // The layout of the newest draw alone is one cell holding its numbers in drawn order.
  const std::string out = (a.dir / "left.lcv").string();
  EXPECT_EQ(a.lines("layout filter --len 1 --rows 1-1 --cols 1-1 --delete --in '" + in + "' --out '" + out + "'"),
            std::vector<std::string>{"Схема\t" + joined(newest, "; ") + "\t1"});
  CombList left;
  readCombinationFile(out, left);
  ASSERT_EQ(left.count(), 1u);
  EXPECT_EQ(left[0], miss);

  // Grid rows and columns from 1: the newest draw's row, columns of numbers it does not hold.
  const auto none = test::runCli(a.data + "card filter --rows 1-1 --cols " + std::to_string(miss.Values[0]) + "-" +
                                 std::to_string(miss.Values[0]) + " --keep --in '" + in + "'");
  // Row 1 is empty in that column because miss.Values[0] was not drawn, so the filter fails and
  // prints its message.
  EXPECT_NE(none.status, 0);
  EXPECT_EQ(none.out, "В выделенном диапазоне нет значений для фильтра!\n");
  // Zero or negative lengths and offsets, a range touching column 0, a filter with neither --keep
  // nor --delete, and a reversed column range must all fail.
  for (const char* bad : {"repeats --len 0", "repeats --deep 0", "layout --len 0", "week --len -1",
                          "layout --offset -1", "card filter --rows 1-2 --cols 0-3 --keep",
                          "card filter --rows 1-2 --cols 1-3", "week filter --cols 9-3 --keep"})
    EXPECT_NE(test::runCli(a.data + bad).status, 0) << bad;
}
