/*
 * Keeps the method entries and everything shown or saved about them. registerAll rebuilds the
 * entries from the class table and the current settings, dropping own titles and favourite marks
 * that the names file restores by code. A title is built in layers: the class title or own title,
 * then the formula for group 12, then the group code and flag letters for display.
 */
#include "stats/stat_list.h"

#include <algorithm>

#include "base/error.h"
#include "base/files.h"
#include "base/format.h"
#include "base/host.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "base/text.h"
#include "model/combinatorics.h"
#include "stats/method_manual.h"

namespace tombaro {

TStatList::TStatList() { setConfig(TConfigData{}); }

void TStatList::setConfig(const TConfigData& config) {
  config_ = config;
  // A new configuration drops any weights set or saved before it, and both copies start from the
  // config's coefficients.
  weights_ = savedWeights_ = weightsOf(config);
}

WeightSettings TStatList::weightsOf(const TConfigData& c) {
  return {c.weightCount, c.weightDeviation, c.weightLevel, c.usePercents, c.useAbsValues};
}

void TStatList::readSettings(const AnalysisSettings& settings) {
  setConfig(settings.loadConfig());
  generation_ = settings.loadGeneration();
  shredding_ = settings.loadShredding();
}

void TStatList::installWeights(bool overrides, const WeightSettings& itemWeights) {
  weights_ = overrides ? itemWeights : savedWeights_;
}

void TStatList::registerAll() {
  methods_.clear();
  Ordered = false;
  ShowGroupName = ShowMethodFlags = AllFavorites = true;
  for (const StatClassInfo& c : statClasses()) {
    if (!c.available()) continue;
    auto add = [&](int param) {
      TStatMethod m;
      m.StatClass = &c;
      m.Param = param;
      // Only group 12 entries whose parameter names a shredding formula get one. The formula is
      // copied at registration, so formulas changed later need a new registration.
      if (c.group == 12 && param >= 1 && param <= kShreddingFormulas) m.Formula = shredding_.formulas[param - 1];
      methods_.push_back(std::move(m));
    };
    if (c.hasVariants()) {
      const auto [first, last] = c.variantRange(config_);
      // An empty range such as (1, 0) adds no entry for the class.
      for (int p = first; p <= last; ++p) add(p);
    } else {
      add(0);
    }
  }
}

int TStatList::indexOfCode(std::string_view code) const {
  for (std::size_t i = 0; i < methods_.size(); ++i)
    if (iequalsAscii(this->code(i), code)) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<TCustomStat> TStatList::createObject(std::size_t i) const {
  const TStatMethod& m = methods_[i];
  return m.StatClass->create(StatContext{*this, m.Param, *m.StatClass});
}

std::unique_ptr<TCustomStat> TStatList::createObjectFromList(int entryIndex, std::string_view listName) const {
  if (entryIndex < 0 || static_cast<std::size_t>(entryIndex) >= methods_.size())
    throw Error(strf(Str::NoMethodSelected, listName));
  return createObject(static_cast<std::size_t>(entryIndex));
}

std::string TStatList::code(std::size_t i) const { return methods_[i].StatClass->code(methods_[i].Param); }

std::string TStatList::baseTitle(std::size_t i) const {
  const TStatMethod& m = methods_[i];
  return m.CustomTitle.empty() ? m.StatClass->title(m.Param) : m.CustomTitle;
}

std::string TStatList::title(std::size_t i) const {
  const std::string base = baseTitle(i);
  // Only group 12 titles take the entry's formula. A title that fmt cannot format with it is shown
  // unchanged.
  if (methods_[i].StatClass->group != 12) return base;
  try {
    return fmt(base, methods_[i].Formula);
  } catch (const Error&) {
    return base;
  }
}

std::string TStatList::displayTitle(std::size_t i, bool withFlags) const {
  std::string t = title(i);
  const StatClassInfo& c = *methods_[i].StatClass;
  // Group 1 with the title "Sums" gives "{ sum } Sums", and any flag letters are then appended in
  // square brackets.
  if (ShowGroupName) t = fmt("{ %1:s } %0:s", t, groupCode(c.group));
  if (withFlags && ShowMethodFlags) {
    const std::string letters = flagLetters(c.effectiveFlags());
    if (!letters.empty()) t = fmt("%0:s [ %1:s ]", t, letters);
  }
  return t;
}

std::string TStatList::helpLink(std::size_t i) const {
  return manualFolder.empty() ? std::string() : methodManualLink(*methods_[i].StatClass);
}

std::vector<int> TStatList::methodList(bool graphOnly) const {
  std::vector<int> list;
  for (std::size_t i = 0; i < methods_.size(); ++i) {
    const StatClassInfo& c = *methods_[i].StatClass;
    if (c.available() && c.listed && isFavorite(i) && (!graphOnly || c.graph())) list.push_back(static_cast<int>(i));
  }
  if (Ordered) {
    // Keys are indexed by entry index, so titles are computed only for listed entries, and the
    // stable sort keeps registry order among equal titles.
    std::vector<std::string> keys(methods_.size());
    for (int i : list) keys[static_cast<std::size_t>(i)] = toUpperUtf8(displayTitle(static_cast<std::size_t>(i), true));
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
      return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
  }
  return list;
}

std::string TStatList::favoritesText() const {
  if (AllFavorites) return {};
  std::string s;
  for (std::size_t i = 0; i < methods_.size(); ++i) {
    if (!methods_[i].Favorite) continue;
    if (!s.empty()) s += ",";
    s += code(i);
  }
  return s;
}

void TStatList::setFavoritesText(std::string_view text) {
  // A blank text selects all. Otherwise an entry is favourite exactly when its code is among the
  // comma-separated words, letter case ignored, and entries missing from the text lose the mark.
  if (trimView(text).empty()) {
    setAllFavorites(true);
    return;
  }
  AllFavorites = false;
  const auto words = split(text, ",");
  for (std::size_t i = 0; i < methods_.size(); ++i) {
    const std::string c = code(i);
    methods_[i].Favorite =
        std::any_of(words.begin(), words.end(), [&](const std::string& w) { return iequalsAscii(w, c); });
  }
}

void TStatList::setAllFavorites(bool value) {
  AllFavorites = value;
  for (auto& m : methods_) m.Favorite = true;
}

void TStatList::recomputeAllFavorites() {
  if (methods_.empty()) {
    AllFavorites = true;
    return;
  }
  // When every entry carries the same mark, all true or all false, the list falls back to all
  // favourite, since marking none would leave every method list empty.
  const bool first = methods_[0].Favorite;
  for (const auto& m : methods_)
    if (m.Favorite != first) {
      AllFavorites = false;
      return;
    }
  setAllFavorites(true);  // all favourites, or none: every method counts as one
}

namespace {
constexpr const char* kFiltersSection = "FILTERS";
}

bool TStatList::loadNames(const std::filesystem::path& file, bool withOptions, Host& host) {
  try {
    applyNames(IniFile::load(file), withOptions);
    return true;
  } catch (const std::exception& e) {
    host.error(strf(Str::FilterNamesLoadError, e.what()));
    return false;
  }
}

void TStatList::applyNames(const IniFile& ini, bool withOptions) {
  if (withOptions) {
    // The current favourites and options serve as defaults, so a file without these keys leaves
    // them unchanged.
    setFavoritesText(ini.readString(kFiltersSection, "Favorites", favoritesText()));
    Ordered = ini.readBool(kFiltersSection, "Ordered", Ordered);
    ShowGroupName = ini.readBool(kFiltersSection, "ShowGroupName", ShowGroupName);
    ShowMethodFlags = ini.readBool(kFiltersSection, "ShowMethodFlags", ShowMethodFlags);
  }
  const std::string section = "STRINGS_" + languageAbbreviation;
  // Titles are read with an empty default, so every entry missing from this language's section
  // loses its own title.
  for (std::size_t i = 0; i < methods_.size(); ++i)
    methods_[i].CustomTitle = trim(ini.readString(section, code(i), ""));
}

bool TStatList::saveNames(const std::filesystem::path& file, bool withOptions, bool allTitles, Host& host) const {
  try {
    IniFile::update(file, [&](IniFile& ini) {
      if (withOptions) {
        ini.write(kFiltersSection, "Favorites", favoritesText());
        ini.writeBool(kFiltersSection, "Ordered", Ordered);
        ini.writeBool(kFiltersSection, "ShowGroupName", ShowGroupName);
        ini.writeBool(kFiltersSection, "ShowMethodFlags", ShowMethodFlags);
      }
      const std::string section = "STRINGS_" + languageAbbreviation;
      // The section is erased first so that titles of entries that are gone, or no longer custom,
      // do not linger.
      ini.eraseSection(section);
      for (std::size_t i = 0; i < methods_.size(); ++i) {
        // With allTitles every entry's base title is written, own or class title, giving a
        // complete list to edit.
        if (allTitles) ini.write(section, code(i), baseTitle(i));
        else if (!methods_[i].CustomTitle.empty()) ini.write(section, code(i), methods_[i].CustomTitle);
      }
    });
    return true;
  } catch (const std::exception& e) {
    host.error(strf(Str::FilterNamesSaveError, e.what()));
    return false;
  }
}

void TStatList::reregister(const std::filesystem::path& namesFile, Host& host) {
  // Saving must come first, because registerAll drops own titles and favourite marks, which
  // loadNames then matches back by code.
  saveNames(namesFile, true, false, host);
  registerAll();
  setAllFavorites(true);
  loadNames(namesFile, true, host);
}

Money TStatList::stakeResult(int numbers, int matched) const {
  // A stake of n numbers costs as many single stakes as it holds draw-sized combinations; n equal
  // to kNumbersPerDraw is one stake.
  Money result = -static_cast<Money>(binomial(numbers, kNumbersPerDraw)) * config_.stakeCost;
  if (matched >= 0) {
    // Only the first prize row for the matched count adds its prize, and when no row matches the
    // cost stands alone.
    for (const PrizeRow& row : config_.prizes)
      if (row.matched == matched) {
        result += row.prize;
        break;
      }
  }
  return result;
}

}  // namespace tombaro
