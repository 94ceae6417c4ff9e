/*
 * Turns a rating record into the text of each table column, gives the columns their captions,
 * widths and alignment, and builds the whole ratings list as CSV text and as a spreadsheet table.
 * Columns fall in three ranges: fixed columns, then one hit count per hit number, then one
 * expected-value column per hit number whose text depends on RatingsEffMode. Averages and expected
 * values need a non-zero Stakes and stay blank otherwise.
 */
#include "ratings/rating_cells.h"

#include <cmath>

#include "base/format.h"
#include "base/strings.h"

namespace tombaro {

namespace {
// "-0.000%" and "-0" read as zero: a value that rounds to zero has no minus.
std::string withoutNegativeZero(std::string text) {
  if (text.empty() || text[0] != '-') return text;
  // Any digit 1..9 keeps the minus, so "-0.010%" stays as it is.
  for (char c : text)
    if (c >= '1' && c <= '9') return text;
  return text.substr(1);
}

// Expected is stakes times hitProbability, rounded. Absolute is the actual share of stakes with
// this many hits minus the expected share, in percentage points. Relative is the actual count over
// the expected count. For example, Stakes 200, p 0.05 and a count of 12 give 10, 1.000% and
// 120.000%.
std::string expectedCell(const RatingRecord& row, int hits, RatingsEffMode mode) {
  const double s = row.Stakes;
  const double p = hitProbability(hits);
  const double c = row.HitCounts[hits];
  switch (mode) {
    case RatingsEffMode::Expected:
      return std::to_string(std::llround(s * p));
    case RatingsEffMode::Absolute:
      return withoutNegativeZero(fmt("%.3f%%", 100.0 * c / s - 100.0 * p));
    case RatingsEffMode::Relative:
      return withoutNegativeZero(fmt("%.3f%%", 100.0 * c / (s * p)));
  }
  return {};
}

// CSV quoting doubles each double quote, so ab"c becomes "ab""c".
std::string quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

// Hits per stake to three decimals; for example, 7 hits in 20 stakes give "0.350". Callers keep
// Stakes non-zero.
std::string averageText(const RatingRecord& row) { return fmt("%.3f", static_cast<double>(row.Hits) / row.Stakes); }
}  // namespace

std::string ratingColumnCaption(int column) {
  static constexpr Str kCaptions[] = {Str::RatingColComment, Str::RatingColStakes, Str::RatingColHits,
                                      Str::RatingColAverage, Str::RatingColProfit, Str::RatingColAverageProfit};
  // The caption array is indexed by column, so it needs an entry for every column below
  // kRatingColHitCounts.
  if (column >= 0 && column < kRatingColHitCounts) return str(kCaptions[column]);
  // Hit-count columns are captioned by their hit number from 0, and expected columns by E and that
  // number, such as E0.
  if (column >= kRatingColHitCounts && column < kRatingColExpected) return std::to_string(column - kRatingColHitCounts);
  if (column >= kRatingColExpected && column < kRatingColumns) return "E" + std::to_string(column - kRatingColExpected);
  return {};
}

int ratingColumnWidth(int column) {
  if (column == 0) return 200;
  if (column <= 3) return 60;
  if (column <= 5) return 80;
  if (column < kRatingColExpected) return 30;
  return 70;
}

CellAlign ratingColumnAlign(int column) {
  if (column == 0) return CellAlign::Left;
  if (column == 4 || column == 5) return CellAlign::Right;
  return CellAlign::Center;
}

Money averageProfit(const RatingRecord& row) {
  if (row.Stakes == 0) return 0;
  // 128-bit arithmetic keeps Profit + Stakes/2 from overflowing. The quotient rounds half away
  // from zero: Profit 25 over Stakes 10 gives 3, and Profit -25 gives -3.
  const __int128 p = row.Profit, s = row.Stakes;
  const __int128 q = p >= 0 ? (p + s / 2) / s : -((-p + s / 2) / s);
  return static_cast<Money>(q);
}

std::string ratingCell(const RatingRecord& row, int column, RatingsEffMode mode) {
  // Without stakes, the average and expected columns stay blank instead of dividing by zero.
  const bool some = row.Stakes != 0;
  switch (column) {
    case 0:
      return row.comment();
    case 1:
      return std::to_string(row.Stakes);
    case 2:
      return std::to_string(row.Hits);
    case 3:
      return some ? averageText(row) : std::string();
    case 4:
      return moneyText(row.Profit);
    case 5:
      return some ? moneyText(averageProfit(row)) : std::string();
    default:
      break;
  }
  if (column >= kRatingColHitCounts && column < kRatingColExpected)
    return std::to_string(row.HitCounts[column - kRatingColHitCounts]);
  if (column >= kRatingColExpected && column < kRatingColumns)
    return some ? expectedCell(row, column - kRatingColExpected, mode) : std::string();
  // A column outside every range shows the bad-data text.
  return str(Str::RatingBadData);
}

std::array<std::string, kRatingColumns> ratingCells(const RatingRecord& row, RatingsEffMode mode) {
  std::array<std::string, kRatingColumns> cells;
  for (int c = 0; c < kRatingColumns; ++c) cells[static_cast<std::size_t>(c)] = ratingCell(row, c, mode);
  return cells;
}

std::string ratingsCsv(const Ratings& ratings) {
  std::string csv;
  for (int c = 0; c < kRatingColumns; ++c) {
    if (c) csv += ';';
    csv += quoted(ratingColumnCaption(c));
  }
  csv += "\r\n";
  // Only the comment is quoted; the numbers and money texts are written as they are.
  for (const RatingRecord& row : ratings.rows()) {
    const bool some = row.Stakes != 0;
    csv += quoted(row.comment());
    csv += ';' + std::to_string(row.Stakes);
    csv += ';' + std::to_string(row.Hits);
    csv += ';' + (some ? averageText(row) : std::string());
    csv += ';' + moneyText(row.Profit);
    csv += ';' + (some ? moneyText(averageProfit(row)) : std::string());
    for (std::uint32_t count : row.HitCounts) csv += ';' + std::to_string(count);
    csv += "\r\n";
  }
  return csv;
}

SpreadsheetTable ratingsTable(const Ratings& ratings) {
  SpreadsheetTable table;
  table.caption = str(Str::TabRatings);
  for (int c = 0; c < kRatingColumns; ++c) table.titles.push_back(ratingColumnCaption(c));
  table.rows.reserve(ratings.size());
  for (const RatingRecord& row : ratings.rows()) {
    // The expected columns follow ratings.effMode(), the mode the table currently shows.
    const auto cells = ratingCells(row, ratings.effMode());
    table.rows.emplace_back(cells.begin(), cells.end());
  }
  return table;
}

}  // namespace tombaro
