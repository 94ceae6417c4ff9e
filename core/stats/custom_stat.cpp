/*
 * Behaviour shared by the statistic methods: draws fetched as copies from the registry's archive,
 * value texts read back as numbers, and the fixed steps that set up the working record before the
 * family's addDomain, addCombinationValues or addDrawValues yields values. The ratio and mask
 * bases add their text forms and full value domains; the batch forms loop over the
 * single-combination operations.
 */
#include "stats/custom_stat.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "stats/stat_list.h"

namespace tombaro {

TCustomStat::TCustomStat(const StatContext& context)
    : Param(context.param), Draws(context.registry.draws()), registry_(context.registry), class_(context.statClass) {}

TDrawData TCustomStat::drawAt(int index, bool sorted) const {
  // A missing archive or an index outside it gives an all-zero draw; the sort acts on the copy, so
  // the archive keeps its order.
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
  // A fresh working record, so the domain values carry nothing over from the last draw or
  // combination.
  Work = TStatDrawItem{};
  addDomain(lastIndex, list);
}

void TCustomStat::loadDraws(int index, int secondIndex, bool sorted) {
  CurDraw = drawAt(index, sorted);
  // PrevDraw is loaded only for classes with kFlagDraw; for the others it keeps what it held
  // before.
  if (flags() & kFlagDraw) PrevDraw = drawAt(secondIndex, sorted);
}

void TCustomStat::combinationValues(const TCombData& comb, TStatDrawArray& list) {
  // Each combination counts 1, so it adds once to every value it yields.
  startCombination();
  addCombinationValues(comb, list);
}

void TCustomStat::combinationValuesOf(const TCombData* combs, std::size_t n, TStatDrawArray& list) {
  for (std::size_t i = 0; i < n; ++i) combinationValues(combs[i], list);
}

void TCustomStat::drawValues(int index, int lastIndex, TLastValueArray& lastValues, TStatScratch& scratch,
                             TStatDrawArray& list, bool sorted) {
  // The draws are loaded first because the working record takes the current draw's number; depth
  // counts back from the stretch's end, so index 7 with lastIndex 10 gives depth 4.
  loadDraws(index, lastIndex, sorted);
  Work = TStatDrawItem{};
  Work.LastDraw = Work.PrevSeen = CurDraw.Number;
  Work.Depth = lastIndex - index + 1;
  Work.Count = 1;
  addDrawValues(DrawStep{index, lastIndex, lastValues, scratch, sorted}, list);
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
  // k numbers on one side and the rest on the other: 2 shows as "2:4".
  return std::to_string(k) + ":" + std::to_string(kNumbersPerDraw - k);
}

std::int64_t TCustomRatioStat::typedValue(std::string_view text) const {
  const auto colon = text.find(':');
  // Without a colon, find gives npos and the whole text is parsed.
  const auto v = parseInt64(text.substr(0, colon));
  return v ? *v : 0;
}

void TCustomRatioStat::addDomain(int, TStatDrawArray& list) {
  for (int k = 1; k <= kNumbersPerDraw; ++k) yield(list, TStatKey(static_cast<std::uint16_t>(k)), 0);
}


// ---- mask ----

std::string TCustomMaskStat::valueText(const TStatDrawItem& v) const {
  const std::uint32_t p = v.Key.low32();
  std::string letters;
  // Bit 5 comes first, so pattern 5 reads clear, clear, clear, set, clear, set, then " (005)".
  for (int b = kNumbersPerDraw - 1; b >= 0; --b) letters += (p >> b) & 1 ? setLetter() : clearLetter();
  return fmt("%s (%.3d)", letters, static_cast<long long>(p));
}

std::int64_t TCustomMaskStat::typedValue(std::string_view text) const {
  // Letters may be multi-byte: compare code point by code point.
  const std::string set = setLetter();
  std::int64_t p = 0;
  std::size_t i = 0;
  for (int k = 0; k < kNumbersPerDraw; ++k) {
    // Letters missing at the end read as clear bits, so two set letters alone give 110000, that is
    // 48; anything after the sixth letter, such as the " (048)" suffix, is ignored.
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

void TCustomMaskStat::addDomain(int, TStatDrawArray& list) {
  for (std::uint32_t p = 0; p < 64; ++p) yield(list, TStatKey::fromLow32(p), 0);
}

}  // namespace tombaro
