/*
 * These are the archive commands on a DrawArchive, with failures reported through Host error boxes
 * and a BusyScope held during long work. Loading decodes the bytes from archive.storage(), and
 * saving encodes the draws back into it. Both raise ArchiveChanged whether or not they succeed.
 * Editing and deleting turn list rows into archive indices with indexOfPosition before they change
 * anything, and then save. addDraw and editDraw return the result of that save.
 */
#include "archive/archive_commands.h"

#include <algorithm>
#include <functional>

#include "archive/archive_file.h"
#include "base/error.h"
#include "base/strings.h"

namespace tombaro {

bool loadArchive(Host& host, DrawArchive& archive) {
  std::error_code ec;
  // With the error_code overload, a failed existence check counts as an absent file. Storage is
  // then marked as loaded with no draws, and no busy state or ArchiveChanged event occurs.
  if (!std::filesystem::exists(archive.file(), ec)) {
    archive.storage().loadSucceeded();
    return true;
  }
  BusyScope busy(host, str(Str::MsgLoadingDraws));
  std::string bytes;
  bool ok = true;
  try {
    archive.storage().readInto(bytes);
  } catch (const Error& e) {
    host.error(strf(Str::ArchiveReadError, e.what()));
    ok = false;
  }
  // The assignment runs even after a read error, so whatever bytes holds then becomes the archive.
  // decodeDraws drops any trailing partial record.
  archive.assign(decodeDraws(bytes));
  archive.changes.raise(ArchiveChanged{});
  return ok;
}

bool saveArchive(Host& host, DrawArchive& archive) {
  BusyScope busy(host, str(Str::MsgSavingDraws));
  bool ok = true;
  try {
    archive.storage().save(host, encodeDraws(archive.draws()));
  } catch (const Error& e) {
    host.error(strf(Str::ArchiveWriteError, e.what()));
    ok = false;
  }
  // The event is raised after a failed save too, so listeners refresh either way.
  archive.changes.raise(ArchiveChanged{});
  return ok;
}

void emptyArchive(DrawArchive& archive) {
  archive.clear();
  archive.changes.raise(ArchiveChanged{});
}

TDrawData newDrawTemplate(const DrawArchive& archive) {
  TDrawData draw;
  draw.Number = archive.nextDrawNumber(0);
  return draw;
}

const TDrawData* drawAtRow(const DrawArchive& archive, int row) { return archive.atPosition(row); }

bool addDraw(Host& host, DrawArchive& archive, const TDrawData& draw) {
  // The draw is appended before saving. If the save fails, the draw stays in memory and the
  // function returns false.
  archive.append(draw);
  return saveArchive(host, archive);
}

bool editDraw(Host& host, DrawArchive& archive, int row, const TDrawData& draw) {
  try {
    // An Error from mapping or replacing shows its text and returns false, and nothing is saved.
    archive.replace(archive.indexOfPosition(row), draw);
  } catch (const Error& e) {
    host.error(e.what());
    return false;
  }
  return saveArchive(host, archive);
}

std::string deleteQuestion(int rowCount) {
  return rowCount == 1 ? str(Str::DeleteOneRecord) : strf(Str::DeleteManyRecords, rowCount);
}

bool deleteDrawRows(Host& host, DrawArchive& archive, std::vector<int> rows) {
  // Sorting descending and removing duplicates puts the highest row, the oldest draw, first; for
  // example {0, 3, 3, 1} becomes {3, 1, 0}. std::unique needs this sorted order.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.empty()) return false;
  if (!host.questionNoDefault(str(Str::TitleWarning), deleteQuestion(static_cast<int>(rows.size()))))
    return false;
  {
    BusyScope busy(host, str(Str::MsgDeletingDraws));
    try {
      // From the oldest row up: deleting a record moves only the newer ones, whose rows keep
      // mapping to index (size - 1 - row).
      for (int row : rows) archive.remove(archive.indexOfPosition(row));
    } catch (const Error& e) {
      // An Error ends the loop, and rows deleted before it stay deleted. The save below still
      // runs.
      host.error(e.what());
    }
  }
  // The save's result is ignored, so the function returns true once the user has said Yes.
  saveArchive(host, archive);
  return true;
}

}  // namespace tombaro
