#pragma once
// The favourites manager ("Избранные статистики"): a working copy of the registry's favourite
// marks, method titles and display options that the dialog edits, and the steps of its buttons —
// OK stores the copy in the registry and saves the program's names file, import and export read
// and write other names files. Also the description of one method (the help dialog's page).

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tombaro {

class Host;
class TStatList;

struct FavouritesDraft {
  std::vector<bool> marks;          // one per registry entry: a favourite
  std::vector<std::string> titles;  // one per registry entry: the title the tree shows
  bool ordered = false;
  bool showGroupName = true;
  bool showMethodFlags = true;
};

// Marks from the favourite test, titles from the base titles, the registry's three options.
FavouritesDraft favouritesDraft(const TStatList& registry);

// The tree: the groups in the order of their first entry in the registry, each with its entries.
struct FavouritesGroup {
  int group = 0;
  std::vector<std::size_t> entries;
};
std::vector<FavouritesGroup> favouritesTree(const TStatList& registry);

void markAll(FavouritesDraft& draft, bool mark);
void markGroup(FavouritesDraft& draft, const TStatList& registry, int group, bool mark);
// "Вернуть": the entry's title becomes its class title.
void restoreTitle(FavouritesDraft& draft, const TStatList& registry, std::size_t entry);

// Own titles from the draft: an entry's CustomTitle is its title, or empty when that equals the
// class title ignoring letter case. Marks are left alone.
void applyDraftTitles(TStatList& registry, const FavouritesDraft& draft);

// OK: marks become the favourites, titles the own titles, AllFavorites is recomputed and the three
// options stored; then the program's names file is saved with options. Raises RegistryChanged;
// returns the save's result.
bool applyFavouritesDraft(TStatList& registry, const FavouritesDraft& draft, const std::filesystem::path& namesFile,
                          Host& host);

// "Импорт названий": the titles of a names file (read without options) replace the draft's
// titles; marks and options stay. The registry keeps its own titles until OK.
bool importDraftTitles(FavouritesDraft& draft, const TStatList& registry, const std::filesystem::path& file,
                       Host& host);

// "Экспорт названий": the draft's titles are written to a names file with every title and without
// options. The registry keeps its own titles until OK.
bool exportDraftTitles(const TStatList& registry, const FavouritesDraft& draft, const std::filesystem::path& file,
                       Host& host);

// "Все доступные статистики": every entry a favourite, saved to the program's names file. Raises
// RegistryChanged.
bool resetFavourites(TStatList& registry, const std::filesystem::path& namesFile, Host& host);

// The page of the method help dialog: the method's help link when the help file is there, else
// a description from its code, group, flags and title.
struct MethodHelp {
  std::string link;         // empty when there is no help file
  std::string description;  // "Справочный файл не найден. Метод: ..., группа: ..., ..."
};
MethodHelp methodHelp(const TStatList& registry, std::size_t entry);

}  // namespace tombaro
