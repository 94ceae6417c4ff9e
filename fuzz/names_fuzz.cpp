// The method names file (".flt"): any text gives favourites, options and titles the method lists
// can show, and the favourites read back as written.

#include "fuzz_check.h"
#include "base/ini_file.h"
#include "stats/stat_list.h"
#include "base/codec.h"

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TStatList registry = [] {
    TStatList r;
    r.languageAbbreviation = "RUS";
    r.registerAll();
    return r;
  }();
  registry.setAllFavorites(true);
  registry.applyNames(IniFile::parse(cp1251ToUtf8(fuzz::asText(data, size))), true);
  for (std::size_t i = 0; i < registry.count(); ++i) registry.displayTitle(i, true);
  const std::string favourites = registry.favoritesText();
  registry.setFavoritesText(favourites);
  check(registry.favoritesText() == favourites, "the favourites read back as written");
  return 0;
}
