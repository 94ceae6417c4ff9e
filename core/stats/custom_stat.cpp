#include "stats/custom_stat.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "stats/stat_list.h"

namespace tombaro {

TCustomStat::TCustomStat(const StatContext& context)
    : Param(context.param), Draws(context.registry.draws()), registry_(context.registry), class_(context.statClass) {}

TDrawData TCustomStat::drawAt(int index, bool sorted) const {
  if (!Draws || index < 0 || index >= static_cast<int>(Draws->size())) return TDrawData{};
  TDrawData d = (*Draws)[static_cast<std::size_t>(index)];
  if (sorted) std::sort(std::begin(d.Values), std::end(d.Values));
  return d;
}

int TCustomStat::drawCount() const { return Draws ? static_cast<int>(Draws->size()) : 0; }

std::int64_t TCustomStat::typedValue(std::string_view text) const {
  const auto v = parseInt64(text);
  return v ? *v : 0;
}

std::int64_t TCustomStat::parseValue(std::string_view text) const {
  return class_.acceptsValueList ? typedValue(text) : 0;
}

void TCustomStat::valueDomain(int lastIndex, TStatDrawArray& list) {
  Work = TStatDrawItem{};
  addDomain(lastIndex, list);
}

void TCustomStat::loadDraws(int index, int secondIndex, bool sorted) {
  CurDraw = drawAt(index, sorted);
  if (flags() & kFlagDraw) PrevDraw = drawAt(secondIndex, sorted);
}

void TCustomStat::combinationValues(const TCombData& comb, TStatDrawArray& list) {
  Work = TStatDrawItem{};
  Work.Count = 1;
  addCombinationValues(comb, list);
}

void TCustomStat::drawValues(int index, int lastIndex, TLastValueArray& lastValues, TStatScratch& scratch,
                             TStatDrawArray& list, bool sorted) {
  loadDraws(index, lastIndex, sorted);
  Work = TStatDrawItem{};
  Work.LastDraw = Work.PrevSeen = CurDraw.Number;
  Work.Depth = lastIndex - index + 1;
  Work.Count = 1;
  addDrawValues(DrawStep{index, lastIndex, lastValues, scratch, sorted}, list);
}

int TCustomStat::nextOccurrence(const TStatDrawItem& value, int from, bool sorted, int lastIndex) {
  TStatScratch scratch{};
  TStatDrawArray list;
  TLastValueArray lastValues;
  const int last = drawCount() - 1;
  for (int k = std::max(from, 0); k <= last; ++k) {
    list.clear();
    lastValues.clear();
    drawValues(k, lastIndex, lastValues, scratch, list, sorted);
    const int i = list.find(value.Key);
    if (i >= 0) return list[static_cast<std::size_t>(i)].LastDraw;
  }
  return -1;
}

void TCustomStat::filterTests(const TCombData* combs, std::size_t n, std::uint8_t* results,
                              const SelectedValues& selected, int mode, bool sorted, int lastIndex) {
  for (std::size_t i = 0; i < n; ++i) results[i] = filterTest(combs[i], selected, mode, sorted, lastIndex);
}

// ---- graph ----

std::string TCustomGraphStat::valueText(const TStatDrawItem& v) const { return std::to_string(v.Key.k[0]); }

int TCustomGraphStat::drawMeasure(int drawIndex, bool sorted) {
  CurDraw = drawAt(drawIndex, sorted);
  return combinationMeasure(CurDraw.Values, drawIndex, sorted);
}

std::string TCustomValuesStat::valueText(const TStatDrawItem& v) const { return std::to_string(v.Key.k[0]); }
std::string TCustomNumbersStat::valueText(const TStatDrawItem& v) const { return std::to_string(v.Key.k[0]); }

// ---- ratio ----

std::string TCustomRatioStat::valueText(const TStatDrawItem& v) const {
  const int k = v.Key.k[0];
  return std::to_string(k) + ":" + std::to_string(kNumbersPerDraw - k);
}

std::int64_t TCustomRatioStat::typedValue(std::string_view text) const {
  const auto colon = text.find(':');
  const auto v = parseInt64(text.substr(0, colon));
  return v ? *v : 0;
}

bool TCustomRatioStat::filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) {
  return selected.has(static_cast<std::uint16_t>(count(comb.Values)));
}

void TCustomRatioStat::addDomain(int, TStatDrawArray& list) {
  for (int k = 1; k <= kNumbersPerDraw; ++k) yield(list, TStatKey(static_cast<std::uint16_t>(k)), 0);
}

void TCustomRatioStat::addCombinationValues(const TCombData& comb, TStatDrawArray& list) {
  yield(list, TStatKey(static_cast<std::uint16_t>(count(comb.Values))), 0);
}

void TCustomRatioStat::addDrawValues(const DrawStep&, TStatDrawArray& list) {
  yield(list, TStatKey(static_cast<std::uint16_t>(count(CurDraw.Values))), 1);
}

// ---- mask ----

std::string TCustomMaskStat::valueText(const TStatDrawItem& v) const {
  const std::uint32_t p = v.Key.low32();
  std::string letters;
  for (int b = kNumbersPerDraw - 1; b >= 0; --b) letters += (p >> b) & 1 ? setLetter() : clearLetter();
  return fmt("%s (%.3d)", letters, static_cast<long long>(p));
}

std::int64_t TCustomMaskStat::typedValue(std::string_view text) const {
  // Letters may be multi-byte: compare code point by code point.
  const std::string set = setLetter();
  std::int64_t p = 0;
  std::size_t i = 0;
  for (int k = 0; k < kNumbersPerDraw; ++k) {
    if (i >= text.size()) {
      p = 2 * p;
      continue;
    }
    const std::size_t len = utf8Left(text.substr(i), 1).size();
    p = 2 * p + (text.substr(i, len) == set ? 1 : 0);
    i += len;
  }
  return p;
}

int TCustomMaskStat::pattern(const std::uint8_t* six) const {
  int p = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) p = 2 * p + (bit(six[i]) ? 1 : 0);
  return p;
}

bool TCustomMaskStat::filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) {
  return selected.hasHalf(1, static_cast<std::uint32_t>(pattern(comb.Values)));
}

void TCustomMaskStat::addDomain(int, TStatDrawArray& list) {
  for (std::uint32_t p = 0; p < 64; ++p) yield(list, TStatKey::fromLow32(p), 0);
}

void TCustomMaskStat::addCombinationValues(const TCombData& comb, TStatDrawArray& list) {
  yield(list, TStatKey::fromLow32(static_cast<std::uint32_t>(pattern(comb.Values))), 0);
}

void TCustomMaskStat::addDrawValues(const DrawStep&, TStatDrawArray& list) {
  yield(list, TStatKey::fromLow32(static_cast<std::uint32_t>(pattern(CurDraw.Values))), 1);
}

}  // namespace tombaro
