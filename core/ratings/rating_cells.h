#pragma once
// What the rating list shows of a row: the twenty cells (the E columns by RatingsEffMode), the
// captions, widths and alignment of the columns, and the same rows as the CSV export and the
// spreadsheet export write them. Numbers use the user's decimal separator.

#include <array>
#include <string>

#include "ratings/ratings.h"
#include "util/spreadsheet_export.h"

namespace tombaro {

enum class CellAlign { Left, Center, Right };

// "Комментарий", "Ставок", ..., "0".."6", "E0".."E6".
std::string ratingColumnCaption(int column);
// 200; 60, 60, 60; 80, 80; 30 each; 70 each.
int ratingColumnWidth(int column);
CellAlign ratingColumnAlign(int column);

// The cells of a row: "Среднее", "Ср. профит" and E0..E6 empty when the row holds no stakes.
std::array<std::string, kRatingColumns> ratingCells(const RatingRecord& row, RatingsEffMode mode);
// One cell ("# bad data #" for a column outside the list).
std::string ratingCell(const RatingRecord& row, int column, RatingsEffMode mode);

// P/s held as money: rounded to 1/10000, halves away from zero.
Money averageProfit(const RatingRecord& row);

// The CSV export: the twenty captions quoted and joined by ";", then per row the quoted comment,
// s, t, t/s, P, P/s, c0..c6 (t/s and P/s empty when s = 0); CR LF after every line.
std::string ratingsCsv(const Ratings& ratings);
// RatingsXlsExport: the list as shown, titled "Рейтинг".
SpreadsheetTable ratingsTable(const Ratings& ratings);

}  // namespace tombaro
