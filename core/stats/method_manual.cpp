/*
 * Maps each method class to a manual page and anchor, and looks up one-line summaries in the
 * string table. The page comes from the group through kGroupPages. The anchor comes from rewriting
 * the code template. Class summaries are found by key through a map built on first use; column
 * summaries are found by index.
 */
#include "stats/method_manual.h"

#include <array>
#include <unordered_map>

#include "stats/stat_row.h"

namespace tombaro {

namespace {

constexpr const char* kNumbersPage = "methods-numbers.html";
constexpr const char* kSumsPage = "methods-sums.html";
constexpr const char* kChannelsPage = "methods-channels.html";
constexpr const char* kMatrixPage = "methods-matrix.html";
constexpr const char* kRepeatsPage = "methods-repeats.html";
constexpr const char* kCombinationsPage = "methods-combinations.html";
constexpr const char* kSeriesPage = "methods-series.html";
constexpr const char* kShreddingPage = "methods-shredding.html";

// The family page of each method group 0..12.
constexpr std::array<const char*, 13> kGroupPages = {
    kNumbersPage,  kSumsPage,   kSumsPage,   kChannelsPage, kMatrixPage,       kMatrixPage, kRepeatsPage,
    kRepeatsPage,  kSeriesPage, kSeriesPage, kSeriesPage,   kCombinationsPage, kShreddingPage};

// Indexed by statistics-table column, from 0 to 19 in order; statColumnSummary depends on this
// order.
constexpr std::array<Str, kStatColumns> kColumnSummaries = {
    Str::ManualColValue,       Str::ManualColCount,       Str::ManualColCountPct,    Str::ManualColNorm,
    Str::ManualColDeviation,   Str::ManualColDeviationPct, Str::ManualColDepth,      Str::ManualColDepthPct,
    Str::ManualColWeight,      Str::ManualColLastDraw,    Str::ManualColGapMin,      Str::ManualColPeriod,
    Str::ManualColGapMax,      Str::ManualColForecastPrd, Str::ManualColForecastStf, Str::ManualColForecastKrn,
    Str::ManualColActual,      Str::ManualColDiffPrd,     Str::ManualColDiffStf,     Str::ManualColDiffKrn};

// The string table's entries by key, for the summaries named after their classes.
const std::unordered_map<std::string_view, Str>& stringsByKey() {
  // Built on the first call and kept for the program's life. Each index below kStringCount is cast
  // to Str and keyed by its strKey.
  static const std::unordered_map<std::string_view, Str> byKey = [] {
    std::unordered_map<std::string_view, Str> m;
    for (std::size_t i = 0; i < kStringCount; ++i) m.emplace(strKey(static_cast<Str>(i)), static_cast<Str>(i));
    return m;
  }();
  return byKey;
}

}  // namespace

const char* methodManualPage(const StatClassInfo& c) {
  // The tuples of numbers ("KNM2", "KNP2%d") stand in group 0 but belong with the combinations.
  if (c.group == 0 && std::string_view(c.codeTemplate).starts_with("KN")) return kCombinationsPage;
  // Groups outside 0..12, negatives included, fall back to the numbers page. For example, group 7
  // gives the repeats page and group 12 the shredding page.
  return c.group >= 0 && c.group < static_cast<int>(kGroupPages.size()) ? kGroupPages[static_cast<std::size_t>(c.group)]
                                                                         : kNumbersPage;
}

std::string methodManualAnchor(const StatClassInfo& c) {
  std::string anchor;
  for (std::string_view t = c.codeTemplate; !t.empty();) {
    if (t.starts_with("%d")) {
      anchor += 'x';
      t.remove_prefix(2);
      continue;
    }
    // Other characters are copied unchanged, so "PRV+1" becomes "PRVp1", "KNP2%d" becomes "KNP2x",
    // and a '%' not followed by 'd' stays as it is.
    anchor += t.front() == '+' ? 'p' : t.front() == '-' ? 'm' : t.front();
    t.remove_prefix(1);
  }
  return anchor;
}

std::string methodManualLink(const StatClassInfo& c) {
  return std::string(methodManualPage(c)) + "#" + methodManualAnchor(c);
}

std::string methodSummary(const StatClassInfo& c) {
  const auto& byKey = stringsByKey();
  // The key is "Manual" plus the class name, e.g. "ManualTstValues". A missing key gives an empty
  // string, not an error.
  const auto it = byKey.find("Manual" + std::string(c.name));
  return it == byKey.end() ? std::string() : str(it->second);
}

const std::string& statColumnSummary(int column) {
  // at() throws std::out_of_range for a column outside 0..19. A negative column turns into a huge
  // index in the cast and throws as well.
  return str(kColumnSummaries.at(static_cast<std::size_t>(column)));
}

}  // namespace tombaro
