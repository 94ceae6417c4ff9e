#pragma once
// The stake operations as the user meets them: the message panel texts, the error boxes (each
// operation's own message around the failure's text), the delete questions, and the stakes list
// told what to show afterwards (StakesChanged). The stakes tab, the command-line front, the results download and
// the other areas that place stakes (regular tables, scripts, wheel systems) go through these.

#include <cstdint>
#include <optional>
#include <span>

#include "stakes/stake_check.h"
#include "stakes/stake_form.h"
#include "stakes/stakes.h"

namespace tombaro {

class Host;

// ---- the file ----
// Load at start-up ("Загрузка файла ставок..."): the file opened for this process alone, then the
// version check. A damaged file (size not a whole number of records, first byte not the version)
// is moved aside as "Tombaro_6r49.lsk.yyyy-mm-dd-hh-nn-ss.bak", the warning says where, and a new
// empty file takes its place. False, after "Ошибка чтения файла ставок!\r\r%s", when the file
// cannot be opened (another copy holds it) or read, or a damaged file cannot be moved aside.
bool loadStakes(Host& host, Stakes& stakes);
// Start-up: the logging and scrolling switches from the layout file, then the load.
bool openStakes(Host& host, Stakes& stakes, const LayoutFile& layout);
// Save at shut-down ("Сохранение файла ставок..."): the file released.
void saveStakes(Host& host, Stakes& stakes);

// Read record and Write record with their error boxes.
std::optional<StakeRecord> readStake(Host& host, Stakes& stakes, StakeOrigin origin, std::int64_t index);
bool writeStake(Host& host, Stakes& stakes, StakeOrigin origin, std::int64_t index, const StakeRecord& stake);
// Contains stake; nullopt when the search failed (shown).
std::optional<bool> containsStake(Host& host, Stakes& stakes, std::int32_t draw, const TNumbersData& numbers);
// Position at recent draws; nullopt when it failed (shown).
std::optional<RecentStakes> positionAtRecentDraws(Host& host, Stakes& stakes, int limit);

// ---- new stakes ----
// The draw a new stake goes on: the one after the draw at the archive's offset (1 for an empty
// archive).
std::int32_t defaultStakeDraw(const DrawArchive& archive);
// A manual stake: kind 1, comment "Ставка \"вручную\"", unchecked, priced for its numbers.
StakeRecord manualStake(const TStatList& registry, std::int32_t draw, const TNumbersData& numbers, std::int32_t sample);

// Append stake: a checked stake is refused. n <= 1 appends it as it is; n >= 2 appends copies on
// draw, draw + 1, ..., each after a separator when the file's last record then is a real stake.
bool appendStake(Host& host, Stakes& stakes, const StakeRecord& stake, int draws);
// Create one stake ("Создание ставки..."): append, check, and the list selects the last row.
bool createStake(Host& host, Stakes& stakes, const StakeRecord& stake, int draws);
// Create stakes ("Создание ставок..."): append, and the list scrolls to the last row when
// scrolling is on or `bulk` is false. The caller checks once at the end.
bool createStakes(Host& host, Stakes& stakes, const StakeRecord& stake, int draws, bool bulk);
// One stake per set of numbers, each made from `pattern` (its numbers replaced, priced for their
// count) and appended with `draws` copies, in order; stops at the first failure. No check, no list.
bool appendStakesFor(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const TNumbersData> numbers,
                     int draws);
bool appendStakesFor(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const TCombData> combs,
                     int draws);
// The same as creating stakes in bulk ("Создание ставок..."); when all went in, the check runs and
// the list selects the last row. Returns whether every stake went in.
bool createStakesFor(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const TNumbersData> numbers,
                     int draws);
bool createStakesFor(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const TCombData> combs,
                     int draws);

// ---- the check ----
// Check stakes ("Проверка результатов ставок..."): the number of stakes checked (0 for a file
// without records); nullopt after a failure, shown as "Ошибка проверки ставок!\r\r%s" (the stakes
// checked before it stay checked). The list is not refreshed.
// `from`: the first record to read (checkStakeFile).
std::optional<std::int64_t> checkStakes(Host& host, Stakes& stakes, std::int64_t from = 0);
// StakesCheckManual and the call after a results download: check, then the list.
std::optional<std::int64_t> checkStakesAndRefresh(Host& host, Stakes& stakes);

// ---- deleting ----
// StakeDel: the records first..last (0-based, inclusive) after the delete question (title
// "Предупреждение", No the default). False when not confirmed or failed.
bool deleteStakes(Host& host, Stakes& stakes, std::int64_t first, std::int64_t last);
// The same without the question: "Удаление ставок..." while the file is rewritten, then the check
// and the list. The number deleted; nullopt when the rewrite failed ("Ошибка удаления записи из
// файла ставок!\r\r%s"; the old file stays).
std::optional<std::int64_t> removeStakes(Host& host, Stakes& stakes, std::int64_t first, std::int64_t last);
// StakeFilter once the condition is chosen: separators stay, every other record whose hit count
// meets the condition goes (unchecked ones with h = -1). Then the check and the list.
std::optional<std::int64_t> deleteStakesWhere(Host& host, Stakes& stakes, const StakeCondition& condition);
// StakeClear: the delete question with the record count, then every record goes and the ratings
// are computed again. False when not confirmed or failed.
bool clearStakes(Host& host, Stakes& stakes);
// The same without the question; the number removed, nullopt on failure.
std::optional<std::int64_t> removeAllStakes(Host& host, Stakes& stakes);

}  // namespace tombaro
