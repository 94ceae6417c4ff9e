/*
 * Reads the length and value lists of filter items and enumerates the filter variants they make.
 * The constructor reads each item's lists, works out how many choices the item offers and
 * multiplies these counts with overflow and bound checks. variant(index) then decodes an index
 * back into one choice per item, filling one TFilterRec part per item.
 */
#include "runner/variants.h"

#include "base/error.h"
#include "base/strings.h"
#include "stats/stat_list.h"

namespace tombaro {

// A word list is tried first; only text that is not one is read as a range, and a range with a
// non-positive step or count is refused.
std::optional<NumberList> NumberList::read(std::string_view text) {
  NumberList list;
  if (auto words = readIntWords(text)) {
    list.values_ = std::move(*words);
    return list;
  }
  const auto range = readIntRange(text);
  if (!range || range->step <= 0 || range->count() <= 0) return std::nullopt;
  list.range_ = range;
  return list;
}

std::uint64_t NumberList::size() const {
  return range_ ? static_cast<std::uint64_t>(range_->count()) : values_.size();
}

std::int64_t NumberList::at(std::uint64_t i) const {
  // i is not checked; callers keep it below size(). For first 1, step 2, at(3) is 7.
  return range_ ? range_->first + static_cast<std::int64_t>(i) * range_->step : values_[i];
}

std::string NumberList::joined() const {
  std::string s;
  for (std::uint64_t i = 0; i < size(); ++i) {
    if (i) s += ',';
    s += std::to_string(at(i));
  }
  return s;
}

namespace {
[[noreturn]] void badFilter(const TFilterItem& item, const TStatList& registry) {
  throw Error(strf(Str::RunBadFilter, filterText(item, registry)));
}

// a * b, or nullopt past the bound.
std::optional<std::uint64_t> boundedProduct(std::uint64_t a, std::uint64_t b) {
  // Dividing instead of multiplying avoids overflow: a * b exceeds the bound exactly when b >
  // bound / a; a = 0 gives 0.
  if (a != 0 && b > kMaxFilterVariants / a) return std::nullopt;
  return a * b;
}

[[noreturn]] void tooMany(const std::string& count) {
  throw Error(str(Str::RunTooManyVariants) + "\r\r" +
              strf(Str::RunTooManyVariantsCount, count, static_cast<long long>(kMaxFilterVariants)));
}
}  // namespace

FilterVariants::FilterVariants(const std::vector<TFilterItem>& items, const TStatList& registry) {
  // The count is a product, so it starts at 1; no items means no variants.
  count_ = items.empty() ? 0 : 1;
  for (const TFilterItem& item : items) {
    Choices c;
    c.item = &item;
    auto lengths = NumberList::read(item.LengthText);
    if (!lengths) badFilter(item, registry);
    c.lengths = std::move(*lengths);
    if (item.LevelMode != 0) {
      c.levels = NumberList::read(item.LevelText);
      if (!c.levels) badFilter(item, registry);
    }
    c.perValue = isThresholdMode(item.LevelMode);
    std::optional<std::uint64_t> size = c.lengths.size();
    // In threshold modes an item's choices are lengths times values, e.g. 3 lengths and 4 values
    // give 12.
    if (c.perValue) size = boundedProduct(*size, c.levels->size());
    if (!size) tooMany("> " + std::to_string(kMaxFilterVariants));
    c.size = *size;
    if (!c.perValue) {
      if (isListMode(item.LevelMode)) {
        // Every variant carries the whole list: refused like that many variants when it is huge.
        if (c.levels->size() > kMaxFilterVariants) tooMany(std::to_string(c.levels->size()));
        c.levelValues = c.levels->joined();
      } else {
        c.levelValues = item.LevelText;
      }
    }
    const auto total = boundedProduct(count_, c.size);
    // The running total is checked after each item, so a line is refused as soon as it passes the
    // bound.
    if (!total || *total > kMaxFilterVariants) tooMany("> " + std::to_string(kMaxFilterVariants));
    count_ = *total;
    choices_.push_back(std::move(c));
  }
}

TFilterRec FilterVariants::variant(std::uint64_t index) const {
  TFilterRec rec{};
  // Mixed radix, the last item the fastest digit.
  for (std::size_t k = choices_.size(); k-- > 0;) {
    const Choices& c = choices_[k];
    // Example: item sizes 3 and 4, index 7: the last item takes 7 % 4 = 3, index becomes 1, and
    // the first item takes 1.
    const std::uint64_t choice = index % c.size;
    index /= c.size;
    const TFilterItem& item = *c.item;
    TFilterPart& p = rec[k];
    p.Used = true;
    p.Method = item.Method;
    p.MethodText = item.MethodText;
    p.SortColumn = item.SortColumn;
    p.BottomUp = item.BottomUp;
    p.MultiSelect = item.MultiSelect;
    p.Keep = item.Keep;
    p.LevelMode = item.LevelMode;
    p.CdlOverride = item.CdlOverride;
    p.Cdl = item.Cdl;
    p.StopMode = item.StopMode;
    p.StopValue = item.StopValue;
    if (c.perValue) {
      const std::uint64_t values = c.levels->size();
      // With 2 values, choice 3 takes length 1 and value 1 (0-based), so lengths vary slower than
      // values.
      p.Length = static_cast<std::int32_t>(c.lengths.at(choice / values));
      p.LevelValues = std::to_string(c.levels->at(choice % values));
      p.LevelText = p.LevelValues;
    } else {
      p.Length = static_cast<std::int32_t>(c.lengths.at(choice));
      p.LevelValues = c.levelValues;
      p.LevelText = item.LevelText;
    }
  }
  return rec;
}

}  // namespace tombaro
