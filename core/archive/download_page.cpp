/*
 * Builds the results search address for a stretch of days and cuts the draws out of the returned
 * page by fixed text markers. parseResultsPage first isolates the region between the region
 * markers, then takes one block at a time out of that region, reads the block's number list item
 * by item and then its extra number. Results come back in page order, and the caller decides how
 * they are numbered and stored.
 */
#include "archive/download_page.h"

#include "base/format.h"
#include "base/text.h"
#include "model/dates.h"
#include "util/extract.h"

namespace tombaro {

namespace {
constexpr std::string_view kRegionOpen = "<div id=\"drawsList\">";
constexpr std::string_view kRegionClose = "<!-- while JQuery is not added to the grid... -->";
constexpr std::string_view kBlockOpen = "<div class=\"cuerpoRegionIzq\">";
constexpr std::string_view kBlockClose = "<div class=\"cuerpoRegionDerecha\">";
constexpr std::string_view kNumbersOpen = "<p>Lucky combination</p>";
constexpr std::string_view kExtraOpen = "<li><span class=\"bolaPeq\">";
constexpr std::string_view kExtraClose = "</span></li>";

std::uint8_t numberOf(const std::string& text) { return static_cast<std::uint8_t>(parseIntOr(text, 0)); }
}  // namespace

std::string resultsPageUrl(std::string_view site, std::int32_t fromYmd, std::int32_t toYmd) {
  std::string base(site);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + fmt("/en/buscador?startDate=%s&gameId=01&type=search&endDate=%s", yyyymmddText(fromYmd),
                    yyyymmddText(toYmd));
}

std::vector<ResultBlock> parseResultsPage(std::string_view page) {
  std::vector<ResultBlock> blocks;
  std::string region = extractBetween(page, kRegionOpen, kRegionClose, MissingClose::Strict);
  // Each call removes the block it returns from `region`, so the next call finds the following
  // block; the loop ends at the first empty result.
  for (std::string block; !(block = extractBetweenAndConsume(region, kBlockOpen, kBlockClose, MissingClose::Lenient))
                               .empty();) {
    ResultBlock r;
    std::string list = extractNested(block, kNumbersOpen, "</div>", "<ul>", "</ul>", MissingClose::Strict);
    // Each of the six values consumes the next list item, so `values` keeps the order the page
    // lists them in.
    for (auto& v : r.values) v = numberOf(extractBetweenAndConsume(list, "<li>", "</li>", MissingClose::Strict));
    r.extra = numberOf(extractBetween(block, kExtraOpen, kExtraClose, MissingClose::Strict));
    blocks.push_back(r);
  }
  return blocks;
}

}  // namespace tombaro
