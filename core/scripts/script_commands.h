#pragma once
// The script operations as the user meets them: the message panel texts, the error boxes of failed
// loads and saves, the delete question, and the current script saved after every change. The
// script tab, the command-line front and the other areas (ratings, the online catalogue) go
// through these. The functions that take a row return the row to focus afterwards; the list
// clears its selection after adding, deleting and clearing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/host.h"
#include "scripts/script.h"

namespace tombaro {

// "Строк: %d", the first panel of the script tab's status bar.
std::string scriptCountText(const Script& script);
// The open and save dialogs of script files: "Файлы сценариев (*.lsc)|*.lsc", extension "lsc".
FileChoice scriptFileChoice(std::string title);

// Reads a script file with "Загрузка файла \"%s\"..." in the message panel. Without `append` its
// lines replace the script, with `append` they are added (Script::appendScript). A failure shows
// "Ошибка чтения файла \"%s\"!\r\r%s" and leaves the script as it was. The list is refreshed.
bool loadScriptFile(Host& host, Script& script, const std::filesystem::path& file, bool append);
// Writes every line with "Сохранение файла \"%s\"..."; a failure shows "Ошибка записи в файл
// \"%s\"!\r\r%s" and leaves the file as it was. The list is refreshed.
bool saveScriptFile(Host& host, const Script& script, const std::filesystem::path& file);
// Saves to the script's own file. A file that could not be read at start-up and is still in
// place is moved aside first; when that fails nothing is written.
bool saveCurrentScript(Host& host, Script& script);
// At start-up, when the script's file exists: loads it without append. A file that fails to load
// is moved aside as "<file>.yyyy-mm-dd-hh-nn-ss.bak" and the error box says where it went.
void loadCurrentScript(Host& host, Script& script);

// ScriptOpen (append = false) and ScriptLoad (append = true) once the file is chosen: load, then
// save the current script. False when either failed.
bool openScriptFile(Host& host, Script& script, const std::filesystem::path& file, bool append);
// The same after the open dialog (titled with the command's caption); false when cancelled.
bool chooseAndOpenScriptFile(Host& host, Script& script, bool append);
// ScriptSave: the save dialog, then Save script file; false when cancelled or failed.
bool chooseAndSaveScriptFile(Host& host, const Script& script);
// The lines of a text replace the script, which is saved and shown (a script downloaded from the
// online catalogue).
bool replaceScript(Host& host, Script& script, std::string_view text);

// A change that saved the current script: the row it concerns and whether the save succeeded.
struct ScriptChange {
  int row = -1;
  bool saved = false;
};
// Put line: a row outside shows "Запись со индексом %d в файле данных не найдена!" and changes
// nothing (saved = false).
ScriptChange putScriptLine(Host& host, Script& script, int row, std::string line);
// Append line (ScriptAdd, ScriptClone, RatingsToScript); ScriptEmpty appends "".
ScriptChange appendScriptLine(Host& host, Script& script, std::string line);
// ScriptUp (delta -1) and ScriptDown (+1): swaps the line with its neighbour; the row is the
// line's new place. Nothing happens (row -1) when the move is not available.
ScriptChange moveScriptLine(Host& host, Script& script, int row, int delta);
// ScriptDel: the delete question ("Удалить выделенную запись?" or the several-records question,
// No the default); on Yes "Удаление строк..." while the rows go from the last to the first, then
// the list is refreshed and the script saved. False when nothing was selected or the answer was No.
bool deleteScriptLines(Host& host, Script& script, std::vector<int> rows);
// ScriptClr: the same question for every row, then every line goes.
bool clearScript(Host& host, Script& script);
// Deleting without the question (the command line): rows outside are an error and nothing goes.
bool removeScriptLines(Host& host, Script& script, std::vector<int> rows);

// When the commands of the script tab are available (besides the program being idle); `focused`
// is the focused row, -1 when none.
bool canSaveScript(const Script& script);                 // ScriptSave, ScriptClr
bool canAddSeparator(const Script& script);               // ScriptEmpty
bool canEditLine(const Script& script, int focused);      // ScriptEdit, ScriptClone
bool canMoveLine(const Script& script, int focused, int delta);  // ScriptUp, ScriptDown

}  // namespace tombaro
