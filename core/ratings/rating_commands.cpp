/*
 * Wraps the Ratings operations in the host's busy panel, error messages and confirmation question,
 * and ties saving to the redraw of the list. Sorting always ends in saveRatings, which raises
 * RatingsChanged whether or not the write succeeded. That way loadRatings, refreshRatings, the
 * header click and the stakes' check all reach the disk and the list through one path. A read
 * marks the rating loaded even when it fails. refreshRatings and the stakes' hooks read a rating
 * that has not been loaded before they change it.
 */
#include "ratings/rating_commands.h"

#include "base/error.h"
#include "base/files.h"
#include "base/guarded.h"
#include "base/strings.h"
#include "ratings/rating_cells.h"

namespace tombaro {

void readRatingsLayout(Ratings& ratings, const LayoutFile& layout) {
  const auto sort = layout.loadSort(layout::kMainSection, kRatingsListName);
  // A sort outside columns 0..19, or with a direction other than 0 or 1, is ignored and the rating
  // keeps its current sort. A mode outside 0..2 is ignored the same way.
  if (sort && sort->column >= 0 && sort->column < kRatingColumns && (sort->direction == 0 || sort->direction == 1))
    ratings.setSortState(*sort);
  const int mode = layout.get(layout::RatingsEffMode);
  if (mode >= 0 && mode <= 2) ratings.setEffMode(static_cast<RatingsEffMode>(mode));
}

void setRatingsEffMode(Ratings& ratings, const LayoutFile& layout, RatingsEffMode mode) {
  ratings.setEffMode(mode);
  // The mode is set on the rating before the store is tried, and RatingsChanged is raised after it
  // either way, so a failing layout file still changes the list.
  try {
    layout.set(layout::RatingsEffMode, static_cast<int>(mode));
  } catch (const Error&) {
    // The mode holds for this run; the layout file says why it cannot keep it when it is saved.
  }
  ratings.changes.raise(RatingsChanged{});
}

bool readRatings(Host& host, Ratings& ratings) {
  BusyScope busy(host, str(Str::RatingsLoading));
  const bool read = guarded(host, Str::RatingsReadError, [&] { ratings.read(); });
  // Marked loaded even after a failure, so the lazy reads in refreshRatings and the stakes' hooks
  // do not repeat it.
  ratings.setLoaded(true);
  return read;
}

void loadRatings(Host& host, Ratings& ratings) {
  // The read's result is ignored: after a failed read, the rows that were assigned are still
  // sorted and saved.
  readRatings(host, ratings);
  sortRatings(host, ratings, ratings.sortState());
}

bool saveRatings(Host& host, Ratings& ratings) {
  bool saved = false;
  {
    BusyScope busy(host, str(Str::RatingsSaving));
    saved = guarded(host, Str::RatingsWriteError, [&] { ratings.write(host); });
  }
  // Raised after the busy scope has closed, and whether the write failed or not.
  ratings.changes.raise(RatingsChanged{});
  return saved;
}

bool sortRatings(Host& host, Ratings& ratings, ColumnSort by) {
  {
    BusyScope busy(host, str(Str::RatingsSorting));
    ratings.sort(by);
  }
  // The sort's busy scope closes before saveRatings opens its own.
  return saveRatings(host, ratings);
}

bool sortRatingsByHeader(Host& host, Ratings& ratings, int column) {
  ColumnSort by = ratings.sortState();
  by = by.column == column ? ColumnSort{column, 1 - by.direction} : ColumnSort{column, 0};
  // Example: sorted by column 3 ascending, a click on 3 gives {3, 1} and a click on 5 gives {5,
  // 0}. The new sort is stored before sorting, so it stays even if the save fails.
  ratings.setSortState(by);
  return sortRatings(host, ratings, by);
}

bool refreshRatings(Host& host, Ratings& ratings, Stakes& stakes) {
  // Read first so that empty() reflects the file and the question is asked only when there are
  // rows to lose.
  if (!ratings.loaded()) readRatings(host, ratings);
  if (!ratings.empty() && !host.confirm(str(Str::RatingsRefreshQuestion))) return false;
  bool read = false;
  {
    BusyScope busy(host, str(Str::RatingsRefreshing));
    // Cleared before the stakes are read, so a failure part-way leaves only the stakes added so
    // far. The sort and save below still run.
    ratings.clear();
    read = guarded(host, Str::RatingsRefreshError, [&] {
      if (!stakes.file().isOpen()) throw Error(str(Str::StakesNotOpen));
      stakes.file().forEach(0, [&](std::int64_t, const StakeRecord& r) {
        if (r.Draw >= 0 && r.isChecked()) ratings.add(r);
      });
    });
  }
  sortRatings(host, ratings, ratings.sortState());
  return read;
}

bool exportRatingsCsv(Host& host, const Ratings& ratings, const std::filesystem::path& file) {
  BusyScope busy(host, str(Str::RatingsExporting));
  try {
    writeTextFileAtomic(file, ratingsCsv(ratings));
    return true;
  } catch (const std::exception& e) {
    host.error(strf(Str::RatingsExportError, file.string(), e.what()));
    return false;
  }
}

bool chooseAndExportRatingsCsv(Host& host, const Ratings& ratings) {
  FileChoice choice;
  choice.title = str(Str::ActRatingsExport);
  choice.filters = {{str(Str::RatingsCsvFilter), "*.csv"}};
  choice.defaultExtension = "csv";
  const auto file = host.chooseSaveFile(choice);
  // A cancelled dialog returns false without an error.
  return file && exportRatingsCsv(host, ratings, *file);
}

void connectRatings(Host& host, Ratings& ratings, Stakes& stakes) {
  // The hooks capture host, ratings and stakes by reference, so all three must outlive the stakes'
  // use of these callbacks.
  stakes.ratings.addChecked = [&host, &ratings](std::span<const StakeRecord> checked) {
    if (!ratings.loaded()) readRatings(host, ratings);
    ratings.add(checked);
  };
  stakes.ratings.checkFinished = [&host, &ratings] {
    if (!ratings.loaded()) readRatings(host, ratings);
    sortRatings(host, ratings, ratings.sortState());
  };
  stakes.ratings.recompute = [&host, &ratings, &stakes] { refreshRatings(host, ratings, stakes); };
}

}  // namespace tombaro
