#pragma once
// A registry over a small archive, for method tests.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/records.h"
#include "stats/stat_list.h"
#include "stats/stretch.h"

namespace tombaro::test {

inline TDrawData draw(int number, std::initializer_list<int> values, int extra = 0) {
  TDrawData d;
  d.Number = number;
  int i = 0;
  for (int v : values) d.Values[i++] = static_cast<std::uint8_t>(v);
  d.Extra = static_cast<std::uint8_t>(extra);
  d.setDate("01/01/2000");
  return d;
}

inline TCombData comb(std::initializer_list<int> values) {
  TCombData c;
  int i = 0;
  for (int v : values) c.Values[i++] = static_cast<std::uint8_t>(v);
  return c;
}

struct StatsFixture {
  TDrawsArray draws;
  TStatList registry;

  explicit StatsFixture(TDrawsArray d = {}, const TConfigData& config = {}) : draws(std::move(d)) {
    registry.setConfig(config);
    registry.setDraws(&draws);
    registry.registerAll();
  }

  std::unique_ptr<TCustomStat> method(const std::string& code) {
    const int i = registry.indexOfCode(code);
    if (i < 0) throw std::logic_error("no method " + code);
    return registry.createObject(static_cast<std::size_t>(i));
  }

  // The values of one draw (by archive index) as keys k1, in the order yielded.
  std::vector<int> drawValues(const std::string& code, int index, bool sorted = false) {
    auto m = method(code);
    TStatDrawArray list;
    TLastValueArray last;
    TStatScratch scratch{};
    m->drawValues(index, index, last, scratch, list, sorted);
    std::vector<int> r;
    for (const auto& item : list)
      for (int k = 0; k < item.Count; ++k) r.push_back(item.Key.k[0]);
    return r;
  }

  // Value texts of one draw's values.
  std::vector<std::string> drawTexts(const std::string& code, int index, bool sorted = false) {
    auto m = method(code);
    TStatDrawArray list;
    TLastValueArray last;
    TStatScratch scratch{};
    m->drawValues(index, index, last, scratch, list, sorted);
    std::vector<std::string> r;
    for (const auto& item : list) r.push_back(m->valueText(item));
    return r;
  }

  // Value text -> count over one draw, for methods whose keys use more than k1.
  std::map<std::string, int> textCounts(const std::string& code, int index, bool sorted = false) {
    auto m = method(code);
    TStatDrawArray list;
    TLastValueArray last;
    TStatScratch scratch{};
    m->drawValues(index, index, last, scratch, list, sorted);
    std::map<std::string, int> r;
    for (const auto& item : list) r[m->valueText(item)] += item.Count;
    return r;
  }

  // The list over the stretch of `length` draws ending at the newest draw.
  TStatDrawArray stretch(const std::string& code, int length, bool sorted = false) {
    auto m = method(code);
    TStatDrawArray list;
    stretchStatistics(*m, static_cast<int>(draws.size()) - 1, length, sorted, list);
    return list;
  }

  // The filter test of a candidate against selected keys, with the newest draw loaded.
  bool filter(const std::string& code, const TCombData& c, const std::vector<TStatKey>& selected,
              bool sorted = false, int mode = 0) {
    auto m = method(code);
    const int last = static_cast<int>(draws.size()) - 1;
    m->loadDraws(-1, last, sorted);
    return m->filterTest(c, SelectedValues(selected), mode, sorted, last);
  }
};

}  // namespace tombaro::test
