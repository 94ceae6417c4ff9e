/*
 * Backs the favourites dialog with a draft kept apart from the registry. favouritesDraft copies
 * marks, base titles and three options out; the mark and title helpers change only the draft;
 * applyFavouritesDraft writes it back, saves the names file and raises RegistryChanged. Import and
 * export work on a copy of the registry, so the live registry changes only on OK or reset. Draft
 * vectors are indexed by registry entry, and the bulk loops stop at the shorter of registry and
 * draft.
 */
#include "stats/favourites_editor.h"

#include "base/strings.h"
#include "base/text.h"
#include "stats/stat_list.h"
#include "stats/stat_types.h"

namespace tombaro {

namespace {
// The title the entry's class gives for the entry's Param, with no own title applied. restoreTitle
// copies it and applyDraftTitles compares against it.
std::string classTitle(const TStatList& registry, std::size_t i) {
  const TStatMethod& m = registry.entry(i);
  return m.StatClass->title(m.Param);
}
}  // namespace

FavouritesDraft favouritesDraft(const TStatList& registry) {
  FavouritesDraft d;
  for (std::size_t i = 0; i < registry.count(); ++i) {
    d.marks.push_back(registry.isFavorite(i));
    d.titles.push_back(registry.baseTitle(i));
  }
  d.ordered = registry.Ordered;
  d.showGroupName = registry.ShowGroupName;
  d.showMethodFlags = registry.ShowMethodFlags;
  return d;
}

std::vector<FavouritesGroup> favouritesTree(const TStatList& registry) {
  std::vector<FavouritesGroup> tree;
  for (std::size_t i = 0; i < registry.count(); ++i) {
    const int group = registry.entry(i).StatClass->group;
    FavouritesGroup* node = nullptr;
    for (auto& g : tree)
      if (g.group == group) node = &g;
    // A group not seen yet is appended, so groups keep the order of their first entry.
    // emplace_back returns a reference to the new element. The pointer is used before the next
    // emplace_back, which may move the elements.
    if (!node) node = &tree.emplace_back(FavouritesGroup{group, {}});
    node->entries.push_back(i);
  }
  return tree;
}

void markAll(FavouritesDraft& draft, bool mark) { draft.marks.assign(draft.marks.size(), mark); }

void markGroup(FavouritesDraft& draft, const TStatList& registry, int group, bool mark) {
  for (std::size_t i = 0; i < registry.count() && i < draft.marks.size(); ++i)
    if (registry.entry(i).StatClass->group == group) draft.marks[i] = mark;
}

void restoreTitle(FavouritesDraft& draft, const TStatList& registry, std::size_t entry) {
  draft.titles[entry] = classTitle(registry, entry);
}

void applyDraftTitles(TStatList& registry, const FavouritesDraft& draft) {
  for (std::size_t i = 0; i < registry.count() && i < draft.titles.size(); ++i) {
    const std::string& t = draft.titles[i];
    // The compare ignores letter case, so a draft title "values" against a class title "Values"
    // stores an empty CustomTitle, and the entry goes on showing the class title.
    registry.entry(i).CustomTitle = iequalsUtf8(t, classTitle(registry, i)) ? std::string() : t;
  }
}

bool applyFavouritesDraft(TStatList& registry, const FavouritesDraft& draft, const std::filesystem::path& namesFile,
                          Host& host) {
  for (std::size_t i = 0; i < registry.count() && i < draft.marks.size(); ++i)
    registry.entry(i).Favorite = draft.marks[i];
  applyDraftTitles(registry, draft);
  // This runs after the Favorite flags are written, so the recompute sees the new marks.
  registry.recomputeAllFavorites();
  registry.Ordered = draft.ordered;
  registry.ShowGroupName = draft.showGroupName;
  registry.ShowMethodFlags = draft.showMethodFlags;
  const bool saved = registry.saveNames(namesFile, true, false, host);
  // The event is raised whether or not the save succeeded, because the registry already holds the
  // new state either way.
  registry.changes.raise(RegistryChanged{});
  return saved;
}

bool importDraftTitles(FavouritesDraft& draft, const TStatList& registry, const std::filesystem::path& file,
                       Host& host) {
  // Loading into a copy leaves the caller's registry untouched. A failed load returns false with
  // the draft unchanged.
  TStatList imported = registry;
  if (!imported.loadNames(file, false, host)) return false;
  for (std::size_t i = 0; i < imported.count() && i < draft.titles.size(); ++i)
    draft.titles[i] = imported.baseTitle(i);
  return true;
}

bool exportDraftTitles(const TStatList& registry, const FavouritesDraft& draft, const std::filesystem::path& file,
                       Host& host) {
  TStatList exported = registry;
  applyDraftTitles(exported, draft);
  return exported.saveNames(file, false, true, host);
}

bool resetFavourites(TStatList& registry, const std::filesystem::path& namesFile, Host& host) {
  registry.setAllFavorites(true);
  const bool saved = registry.saveNames(namesFile, true, false, host);
  registry.changes.raise(RegistryChanged{});
  return saved;
}

MethodHelp methodHelp(const TStatList& registry, std::size_t entry) {
  const StatClassInfo& c = *registry.entry(entry).StatClass;
  return {registry.helpLink(entry), strf(Str::FilterHelpNoFile, registry.code(entry), groupNodeTitle(c.group),
                                         flagLetters(c.effectiveFlags()), registry.title(entry))};
}

}  // namespace tombaro
