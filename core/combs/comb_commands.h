#pragma once
// The commands of the combinations tab as the user meets them: generation with its status text
// and error box, list files, removing the combinations of the last draws and selected rows, undo,
// paste, search in the archive, the distinct-number count, and the combinations buffer. Each
// command that changes the list or its log announces it (filtering.h).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/paths.h"
#include "combs/comb_list.h"
#include "combs/filtering.h"
#include "model/records.h"

namespace tombaro {

// Interactive generation: busy with "Генерация возможных комбинаций...", a failure shows
// "Ошибка генерации файла комбинаций!\r\r%s"; afterwards the log is emptied and the undo copy
// discarded. Returns whether it succeeded.
bool generateCommand(Host& host, CombLists& lists, FilterLog& log, int mode, const std::string& parameters);

// The list, its undo copy and the log emptied (creation of the main window and shut-down).
void emptyCombinationLists(CombLists& lists, FilterLog& log);

// "Отменить": the undo copy comes back and the log's last row goes, busy with the undo message.
void undoCombinations(Host& host, CombLists& lists, FilterLog& log);

FileChoice combinationFileChoice();
// "Открыть": the list is replaced by the file (restored on failure); then the undo copy is
// discarded and the log emptied. "Сохранить": the list is written.
bool openCombinationFile(Host& host, CombLists& lists, FilterLog& log, const std::filesystem::path& file);
bool saveCombinationFile(Host& host, const CombList& list, const std::filesystem::path& file);

// Removes the combinations equal (as sets) to one of the last `n` draws in use, from the undo copy,
// keeping the order; progress in the message panel; a log row "Последние тиражи". Returns the
// number of combinations left.
std::size_t removeLastDraws(Host& host, CombLists& lists, FilterLog& log, const TDrawsArray& draws, int offset, int n);
// The removal itself: no message, no log row, no announcement; `parts` as in keepMarkedRecords.
std::size_t keepWithoutLastDraws(CombLists& lists, const TDrawsArray& draws, int offset, int n, Host* host = nullptr,
                                 const std::function<void(long double)>& progress = {}, int parts = 0);

// Removes the rows given (indexes into the list, any order); log row "Выделенные комбинации".
std::size_t removeSelectedRows(Host& host, CombLists& lists, FilterLog& log, const std::vector<std::size_t>& rows);

// The clipboard form of rows: one combination per line, "05 12 23 34 40 49", lines ended by CR LF.
std::string copyRowsText(const CombList& list, const std::vector<std::size_t>& rows);
// Replaces the list by the text's lines; a line that is not six words stops with
// "Некорректная комбинация..." and the previous list comes back. Returns whether it succeeded.
bool pasteCombinations(Host& host, CombLists& lists, FilterLog& log, const std::string& text);

// "Выделенная комбинация найдена в следующих тиражах:" and the draws (newest first, at most 26),
// or "Выделенная комбинация не найдена архиве тиражей!".
std::string findInDrawsText(const TDrawsArray& draws, const TCombData& comb);

// "В текущем списке комбинаций содержится %d уникальных номеров".
std::string distinctNumbersText(const CombList& list);

// The combinations buffer file (beside the program: "<program>.~buff", 6-byte records), keyed by
// the pair (draw offset, excluded draws) it was written for.
class CombinationBuffer {
 public:
  explicit CombinationBuffer(std::filesystem::path file) : file_(std::move(file)) {}
  // Writes the list when the pair differs from the remembered one.
  void store(Host& host, const CombList& list, int offset, int excluded);
  // Reads the list back when the pair is the remembered one and the file exists.
  bool load(Host& host, CombList& list, int offset, int excluded);
  // Forgets the pair and deletes the file.
  void reset();
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int offset_ = -1;
  int excluded_ = -1;
};

}  // namespace tombaro
