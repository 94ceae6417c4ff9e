#pragma once
// The registry of statistic methods: one entry per registered class and parameter value, in the
// fixed table order; it creates method objects, gives titles, keeps favourites and the user's own
// titles (the method names file), and holds the analysis settings the methods read.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"
#include "model/money.h"
#include "model/records.h"
#include "model/settings.h"
#include "stats/accumulation.h"
#include "stats/custom_stat.h"
#include "stats/stat_class.h"

namespace tombaro {

class IniFile;

class Host;

struct TStatMethod {
  const StatClassInfo* StatClass = nullptr;
  std::int32_t Param = 0;
  bool Favorite = true;
  std::string CustomTitle;
  std::string Formula;  // group 12 only: the formula of its settings key
};

class TStatList {
 public:
  TStatList();

  // ---- the draws and the settings the methods read ----
  void setDraws(const TDrawsArray* draws) { draws_ = draws; }
  const TDrawsArray* draws() const { return draws_; }
  const TConfigData& config() const { return config_; }
  void setConfig(const TConfigData& config);
  const TShreddingData& shredding() const { return shredding_; }
  void setShredding(const TShreddingData& shredding) { shredding_ = shredding; }
  const GenerationSettings& generation() const { return generation_; }
  void setGeneration(const GenerationSettings& generation) { generation_ = generation; }
  // Reads GLOBAL/STAKES/CDL, the generation settings and the shredding formulas.
  void readSettings(const AnalysisSettings& settings);

  // ---- the weight of the column "Вес" ----
  const WeightSettings& weights() const { return weights_; }
  void setWeights(const WeightSettings& w) { weights_ = w; }
  void saveWeights() { savedWeights_ = weights_; }
  void restoreWeights() { weights_ = savedWeights_; }
  // A filter item's own coefficients when it overrides them, else the saved copy.
  void installWeights(bool overrides, const WeightSettings& itemWeights);
  static WeightSettings weightsOf(const TConfigData& c);

  // ---- entries ----
  // Empties the list, resets the display options and walks the class table.
  void registerAll();
  std::size_t count() const { return methods_.size(); }
  const TStatMethod& entry(std::size_t i) const { return methods_[i]; }
  TStatMethod& entry(std::size_t i) { return methods_[i]; }
  // Index of the entry with the code (letter case ignored), or -1.
  int indexOfCode(std::string_view code) const;
  bool isFavorite(std::size_t i) const { return AllFavorites || methods_[i].Favorite; }

  std::unique_ptr<TCustomStat> createObject(std::size_t i) const;
  // For the entry chosen in a method list; throws Error "Не выбран метод ..." when none is.
  std::unique_ptr<TCustomStat> createObjectFromList(int entryIndex, std::string_view listName) const;

  std::string code(std::size_t i) const;
  std::string baseTitle(std::size_t i) const;
  std::string title(std::size_t i) const;
  std::string displayTitle(std::size_t i, bool withFlags) const;
  // The method's place in the manual, relative to its folder ("methods-matrix.html#COLN"); empty
  // when there is no manual.
  std::string helpLink(std::size_t i) const;

  // The entries a method list shows (available, listed, favourite; graph classes only for the
  // graph list), in registry order or alphabetically when Ordered is on.
  std::vector<int> methodList(bool graphOnly) const;

  // ---- favourites and the names file ----
  std::string favoritesText() const;
  void setFavoritesText(std::string_view text);
  void setAllFavorites(bool value);
  void recomputeAllFavorites();
  // Load and save of a names file (".flt"); on failure an error box is shown and false returned.
  bool loadNames(const std::filesystem::path& file, bool withOptions, Host& host);
  // The favourites, options (withOptions) and own titles of a names file already read.
  void applyNames(const IniFile& ini, bool withOptions);
  bool saveNames(const std::filesystem::path& file, bool withOptions, bool allTitles, Host& host) const;
  // After a settings change that moves parameter ranges: save with options, register again, mark
  // all favourite and load with options, so favourites and own titles survive.
  void reregister(const std::filesystem::path& namesFile, Host& host);

  // Money result of one stake of n numbers with m matched (m = -1: the cost alone).
  Money stakeResult(int numbers, int matched) const;

  bool Ordered = false;
  bool ShowGroupName = true;
  bool ShowMethodFlags = true;
  bool AllFavorites = true;
  std::filesystem::path manualFolder;     // the program's manual, when there is one
  std::string languageAbbreviation = "RUS";  // names the "STRINGS_%s" section of names files
  // Commands that register the methods again or change favourites, titles or display options
  // raise RegistryChanged through it.
  ChangeSource changes;

 private:
  const TDrawsArray* draws_ = nullptr;
  TConfigData config_;
  TShreddingData shredding_;
  GenerationSettings generation_;
  WeightSettings weights_;
  WeightSettings savedWeights_;
  std::vector<TStatMethod> methods_;
};

}  // namespace tombaro
