#pragma once
// The lottery operator's results search page: its address for one stretch of days and the draws
// it lists. The page is taken apart by its markers (util/extract.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"

namespace tombaro {

// One result block of the page.
struct ResultBlock {
  std::array<std::uint8_t, kNumbersPerDraw> values{};  // in page order
  std::uint8_t extra = 0;
};

// site + "/en/buscador?startDate=dd/mm/yyyy&gameId=01&type=search&endDate=dd/mm/yyyy".
std::string resultsPageUrl(std::string_view site, std::int32_t fromYmd, std::int32_t toYmd);

// The blocks of the page in page order. A page without the result region has none. Throws Error
// (the marker-pair text) when the region has no end marker or a block's list or extra number is
// not closed. A number that does not read as an integer counts as 0.
std::vector<ResultBlock> parseResultsPage(std::string_view page);

}  // namespace tombaro
