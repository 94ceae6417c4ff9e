#pragma once
// The archive operations as the user meets them: busy state and message panel texts, the error
// boxes of failed loads and saves, the delete question. The windowed program and the command-line
// front both go through these; each returns whether it succeeded, the failure having been shown.
//
// A load (also a failed one: the archive then holds the draws read before the error) and a save
// (also a failed one) raise ArchiveChanged.

#include <string>
#include <vector>

#include "archive/draw_archive.h"
#include "base/host.h"

namespace tombaro {

// Reads the archive file; nothing happens when it is absent. Busy with "Загрузка файла тиражей...";
// a failure shows "Ошибка чтения файла тиражей!\r\r%s" and the archive keeps the draws read
// before it; the file is then never saved over (see UserFile).
bool loadArchive(Host& host, DrawArchive& archive);

// Writes the whole archive through UserFile: the previous file stays intact when the write fails,
// and one that failed to load is moved aside first. Busy with "Сохранение файла тиражей..."; a
// failure (a read-only file too) shows "Ошибка записи в файл тиражей!\r\r%s".
bool saveArchive(Host& host, DrawArchive& archive);

// The archive emptied (shut-down).
void emptyArchive(DrawArchive& archive);

// A new draw for the draw dialog: zeroed, numbered after the newest draw (1 for an empty archive).
TDrawData newDrawTemplate(const DrawArchive& archive);
// The draw shown in list row `row` (0 = the newest); nullptr outside the archive.
const TDrawData* drawAtRow(const DrawArchive& archive, int row);

// Appends the draw and saves the archive.
bool addDraw(Host& host, DrawArchive& archive, const TDrawData& draw);
// Replaces the draw of list row `row` in place and saves the archive.
bool editDraw(Host& host, DrawArchive& archive, int row, const TDrawData& draw);

// "Удалить выделенную запись?" for one row, else the several-rows question with the count.
std::string deleteQuestion(int rowCount);

// Deletes the draws of the selected list rows (0 = the newest) after the question (title
// "Предупреждение", No is the default). Busy with "Удаление выделенных тиражей....": rows are
// visited from the oldest to the newest, so the rows still to visit keep their records; each row's
// own record is deleted. Then the archive is saved. False when nothing was selected or the user
// did not answer Yes.
bool deleteDrawRows(Host& host, DrawArchive& archive, std::vector<int> rows);

}  // namespace tombaro
