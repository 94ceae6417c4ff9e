#include "archive/draw_details.h"

#include <exception>

#include "archive/draw_list.h"
#include "model/text_forms.h"
#include "stats/custom_stat.h"

namespace tombaro {

std::vector<InfoRow> methodInfoRows(const TStatList& registry, const TDrawData& draw, int drawIndex, bool sorted) {
  const TDrawData shown = displayedDraw(draw, sorted);
  std::vector<InfoRow> rows;
  for (std::size_t i = 0; i < registry.count(); ++i) {
    const StatClassInfo& cls = *registry.entry(i).StatClass;
    if (!cls.available() || !cls.listed || !cls.graph()) continue;
    try {
      const auto object = registry.createObject(i);
      auto* method = dynamic_cast<TCustomGraphStat*>(object.get());
      if (!method) continue;
      // The record is loaded as the current draw, so methods that read more than the six numbers
      // (the extra number) see it.
      method->CurDraw = shown;
      rows.push_back({registry.displayTitle(i, false),
                      numberText(method->combinationMeasure(shown.Values, drawIndex, sorted))});
    } catch (const std::exception&) {
      // A method that cannot be made (a broken formula) has no row.
    }
  }
  return rows;
}

std::vector<InfoRow> drawDetailsRows(const TStatList& registry, const DrawArchive& archive, int index, bool sorted) {
  if (index < 0 || index >= archive.size()) return {};
  const TDrawData& draw = archive[index];
  std::vector<InfoRow> rows = drawInfoRows(draw);
  auto methods = methodInfoRows(registry, draw, index, sorted);
  rows.insert(rows.end(), methods.begin(), methods.end());
  return rows;
}

std::vector<InfoRow> combinationDetailsRows(const TStatList& registry, const DrawArchive& archive,
                                            const TCombData& comb, bool sorted) {
  TDrawData draw;
  for (int i = 0; i < kNumbersPerDraw; ++i) draw.Values[i] = comb.Values[i];
  return methodInfoRows(registry, draw, archive.analysisLength(), sorted);
}

}  // namespace tombaro
