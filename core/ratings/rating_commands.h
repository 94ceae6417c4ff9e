#pragma once
// The rating operations as the user meets them: the message panel texts, the error boxes (each
// operation's own message around the failure's text), the recompute question, and the rating
// list told to show the rows again (RatingsChanged). The rating tab, the command-line front and
// the check of the stakes (through connectRatings) go through these.

#include <filesystem>
#include <optional>

#include "base/host.h"
#include "base/layout_file.h"
#include "ratings/ratings.h"
#include "stakes/stakes.h"

namespace tombaro {

// The list's name in the layout file ("lvRatings.SortType", "lvRatings.Column%d").
inline constexpr const char* kRatingsListName = "lvRatings";

// The sort and the E-column mode kept in the layout file.
void readRatingsLayout(Ratings& ratings, const LayoutFile& layout);
// RatingsEffMode0..2: the mode stored at once, then the list shown again.
void setRatingsEffMode(Ratings& ratings, const LayoutFile& layout, RatingsEffMode mode);

// Reads the file without writing it ("Загрузка файла рейтинга..."): a failure shows "Ошибка
// чтения файла рейтинга!\r\r%s", keeps the rows read before it and marks the file to be moved
// aside by the next save. False after a failure.
bool readRatings(Host& host, Ratings& ratings);
// Load at start-up: read, then sort by the list's sort and save.
void loadRatings(Host& host, Ratings& ratings);
// Save ("Сохранение файла рейтинга..."): the rows through a temporary file; a file that could not
// be read is first moved aside as "Tombaro_6r49.lrt.yyyy-mm-dd-hh-nn-ss.bak" and the user told
// where. A failure shows "Ошибка записи в файл рейтинга!\r\r%s". The list shows the rows and
// "Рейтинг: %d" either way.
bool saveRatings(Host& host, Ratings& ratings);
// Sort ("Сортировка рейтинга..."), then save.
bool sortRatings(Host& host, Ratings& ratings, ColumnSort by);
// A header click: the list's sort becomes that column (the same column again turns the direction
// round; a new one sorts ascending), then sort and save.
bool sortRatingsByHeader(Host& host, Ratings& ratings, int column);
// RatingsRefresh: a rating that is not empty asks "Пересчитать рейтинг только по текущим
// ставкам?..." first (No stops it); then "Обновление рейтинга...": every checked stake of the
// stakes file on a draw >= 0 goes into an empty rating, which is sorted and saved. A failure
// shows "Ошибка обновления рейтинга!\r\r%s" (the rating then holds what was read). False when
// not confirmed or failed.
bool refreshRatings(Host& host, Ratings& ratings, Stakes& stakes);
// RatingsExport once the file is chosen ("Экспорт в CSV-файл..."): the CSV text in Windows-1251
// through a temporary file. A failure shows "Ошибка записи в файл \"%s\"!\r\r%s".
bool exportRatingsCsv(Host& host, const Ratings& ratings, const std::filesystem::path& file);
// RatingsExport: the save dialog ("CSV-файлы (*.csv)", extension "csv") first; false when cancelled.
bool chooseAndExportRatingsCsv(Host& host, const Ratings& ratings);

// The stakes' check hands its checked stakes to the rating, sorts and saves it when it is done,
// and StakeClear recomputes it. A rating not read yet is read first (so that a save never writes
// over rows it has not seen).
void connectRatings(Host& host, Ratings& ratings, Stakes& stakes);

}  // namespace tombaro
