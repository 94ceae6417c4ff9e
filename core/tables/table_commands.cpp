/*
 * Runs the regular table commands against the in-memory rules and the stakes file, reporting
 * problems through Host. Adding, deleting, placing a stake and testing change the rules and then
 * call saveTables. proposeTableStake works on a copy, so the stored rule changes only when
 * placeTableStake accepts the proposal. testTables advances rules in place over several archive
 * offsets, appending one stake per rule per offset, and sets the offset back before saving.
 * sortedRows checks every row list before any rule is touched.
 */
#include "tables/table_commands.h"

#include <algorithm>
#include <functional>

#include "archive/archive_commands.h"
#include "base/error.h"
#include "base/guarded.h"
#include "base/strings.h"
#include "stakes/stake_commands.h"
#include "tables/advance.h"
#include "tables/tables_file.h"

namespace tombaro {

namespace {
using Follow = StakesChanged::Follow;

// Ascending, each once; false (shown) when one lies outside the rules.
bool sortedRows(Host& host, const Tables& tables, std::vector<int>& rows) {
  std::sort(rows.begin(), rows.end());
  // Duplicates go, so a row is never removed twice; removing index 2 twice would also remove the
  // rule that slid into slot 2.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (const int row : rows) {
    // Every index is checked before any caller acts: rows {5, 1, 1} on three rules sort to {1, 5}
    // and fail on 5 with nothing changed.
    if (row < 0 || row >= tables.size()) {
      host.error(strf(Str::StakesRecordNotFound, row));
      return false;
    }
  }
  return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The file

void loadTables(Host& host, Tables& tables) {
  // While the tab is hidden nothing is read and the list is not refreshed.
  if (!tables.shown()) return;
  std::optional<std::string> fault;
  // A missing file is not an error: the rules start empty. An error while checking existence also
  // counts as missing.
  if (std::error_code ec; !std::filesystem::exists(tables.file(), ec)) {
    tables.rules().clear();
    tables.userFile().loadSucceeded();
  } else {
    BusyScope busy(host, str(Str::TablesLoading));
    try {
      const auto bytes = tables.userFile().read();
      TablesFileContents contents;
      // When read gives no bytes, the default contents replace the rules.
      if (bytes) contents = decodeTables(*bytes, tables.file());
      tables.rules() = std::move(contents.rules);
      fault = std::move(contents.fault);
    } catch (const Error& e) {
      // A thrown Error drops every rule, unlike a decode fault, which keeps the rules read so far.
      tables.rules().clear();
      fault = e.what();
    }
    // The error box is shown only after the busy scope has closed.
    if (fault) tables.userFile().loadFailed();
  }
  if (fault) host.error(strf(Str::TablesReadError, *fault));
  tables.refreshList();
}

bool saveTables(Host& host, Tables& tables) {
  if (!tables.shown()) return true;
  bool saved = false;
  {
    BusyScope busy(host, str(Str::TablesSaving));
    // The inner block closes the busy scope before the list is refreshed, whatever guarded
    // answered.
    saved = guarded(host, Str::TablesWriteError, [&] { tables.userFile().save(host, encodeTables(tables.rules())); });
  }
  tables.refreshList();
  return saved;
}

void showTables(Host& host, Tables& tables, bool shown) {
  tables.setShown(shown);
  // Hiding only records the flag; the rules are not touched here.
  if (shown) loadTables(host, tables);
}

// ---------------------------------------------------------------------------------------------
// Adding

RegularTableRecord prepareTable(const CombList& list, std::span<const std::size_t> selected,
                                std::optional<std::size_t> focused) {
  RegularTableRecord r;
  r.setName(str(Str::TableDefaultName));
  r.StartMode = static_cast<std::uint8_t>(TableStart::Constant);
  r.Step = 1;
  // The focused row seeds the start only when it is the sole selection and lies inside the list;
  // with two rows selected, Start keeps its default.
  if (selected.size() == 1 && focused == selected.front() && *focused < list.count()) {
    r.Start = tableComb(list[*focused]);
    std::sort(r.Start.begin(), r.Start.end());
  }
  return r;
}

int addTables(Host& host, Tables& tables, const TableForm& accepted, const RegularTableRecord& prepared,
              const CombList& list, std::span<const std::size_t> selected) {
  const RegularTableRecord rule = applyTableForm(accepted, prepared);
  std::vector<RegularTableRecord> added;
  // One rule when it starts from the draw or at most one combination is selected.
  if (accepted.useLastDraw || editsOneCombination(accepted)) {
    // A rule that starts from the draw keeps the focused combination it was prepared with.
    if (!validComb(rule.Start) && !emptyComb(rule.Start)) {
      host.error(str(Str::BadDrawCombination));
      return 0;
    }
    RegularTableRecord one = rule;
    one.Current = one.Start;
    one.Stakes = 0;
    added.push_back(one);
  } else {
    std::vector<std::size_t> rows(selected.begin(), selected.end());
    // Sorted indices give list order, so the names and the appended rules follow list positions.
    std::sort(rows.begin(), rows.end());
    for (const std::size_t row : rows) {
      // The list's own rows are never checked when they are read from a file.
      if (row >= list.count() || !validComb(tableComb(list[row]))) {
        host.error(str(Str::BadDrawCombination));
        // Nothing is added when any row fails, because rules are only collected until every row
        // has passed.
        return 0;
      }
      RegularTableRecord one = rule;
      // The 1-based position: row 0 gives position 1.
      one.setName(strf(Str::TableNumberedName, accepted.name, static_cast<std::int64_t>(row + 1)));
      one.Start = tableComb(list[row]);
      std::sort(one.Start.begin(), one.Start.end());
      one.Current = one.Start;
      one.Stakes = 0;
      added.push_back(one);
    }
  }
  {
    BusyScope busy(host, str(Str::TablesCreating));
    tables.rules().insert(tables.rules().end(), added.begin(), added.end());
  }
  // The save result is ignored: the rules stay added in memory and are counted even if the write
  // fails.
  saveTables(host, tables);
  return static_cast<int>(added.size());
}

// ---------------------------------------------------------------------------------------------
// Deleting

bool deleteTables(Host& host, Tables& tables, std::vector<int> rows) {
  if (rows.empty()) return false;
  if (!host.questionNoDefault(str(Str::TitleWarning), deleteQuestion(static_cast<int>(rows.size())))) return false;
  return removeTables(host, tables, std::move(rows));
}

bool removeTables(Host& host, Tables& tables, std::vector<int> rows) {
  if (!sortedRows(host, tables, rows)) return false;
  {
    BusyScope busy(host, str(Str::TablesDeleting));
    // Removing from the highest index down keeps lower indices on the same rules: for rows {1, 3},
    // removing 3 first leaves rule 1 where it was.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) tables.remove(*it);
  }
  return saveTables(host, tables);
}

// ---------------------------------------------------------------------------------------------
// Stakes

std::optional<TableStakeProposal> proposeTableStake(Host& host, const Tables& tables, int index,
                                                    const Stakes& stakes, const DrawArchive& archive,
                                                    std::int32_t sample) {
  if (index < 0 || index >= tables.size()) {
    host.error(strf(Str::StakesRecordNotFound, index));
    return std::nullopt;
  }
  TableStakeProposal p;
  p.index = index;
  // The copy is advanced, so the stored rule and its Stakes count stay unchanged until
  // placeTableStake.
  p.advanced = tables.at(index);
  if (!advanceTable(p.advanced, archive, archive.offset())) {
    host.error(strf(Str::TablesNoDraw, archive.offset()));
    return std::nullopt;
  }
  p.stake = regularStake(p.advanced, stakes.registry(), archive, archive.offset(), sample);
  return p;
}

bool placeTableStake(Host& host, Tables& tables, Stakes& stakes, const TableStakeProposal& proposal,
                     const StakeRecord& chosen, int draws) {
  if (proposal.index < 0 || proposal.index >= tables.size()) {
    host.error(strf(Str::StakesRecordNotFound, proposal.index));
    return false;
  }
  // The rule takes the advanced copy and is saved before the stake is created, so a failed
  // createStake still leaves the rule advanced.
  tables.at(proposal.index) = proposal.advanced;
  saveTables(host, tables);
  return createStake(host, stakes, chosen, draws);
}

TableTestResult testTables(Host& host, Tables& tables, Stakes& stakes, DrawArchive& archive, std::vector<int> rows,
                           int tests, std::int32_t sample) {
  TableTestResult result;
  if (!sortedRows(host, tables, rows)) return result;
  // The offset is changed for each test round and restored below.
  const int remembered = archive.offset();
  {
    BusyScope busy(host, str(Str::TablesTesting));
    StakesFile& file = stakes.file();
    std::optional<std::string> noDraw;
    result.completed = guarded(host, Str::StakesAppendError, [&] {
      // For tests = 3 the offsets 3, 2, 1 are visited, each advancing every row once, so each
      // rule's Stakes grows by 3; tests below 1 or an empty row list runs nothing.
      for (int k = tests; k >= 1 && !rows.empty(); --k) {
        // The offset is set first so regularStake reads the next draw number for this round.
        archive.setOffset(k);
        for (const int row : rows) {
          RegularTableRecord& rule = tables.rules()[static_cast<std::size_t>(row)];
          // A rule with no draw at k stops the whole run; rules advanced earlier keep their new
          // state and their appended stakes.
          if (!advanceTable(rule, archive, k)) {
            noDraw = strf(Str::TablesNoDraw, k);
            // The return leaves only the lambda, which skips its own flush, so the flush is done
            // after guarded returns.
            return;
          }
          file.append(regularStake(rule, stakes.registry(), archive, k, sample));
          ++result.stakes;
        }
      }
      file.flush();
    });
    if (noDraw) {
      // Stakes appended before the stop are flushed; completed is then forced false whatever
      // guarded answered.
      guarded(host, Str::StakesAppendError, [&] { file.flush(); });
      host.error(*noDraw);
      result.completed = false;
    }
    // The offset is set back on both outcomes, before the save.
    archive.setOffset(remembered);
  }
  // Saving even after a stop keeps each rule's advance in step with the stakes already appended.
  saveTables(host, tables);
  stakes.refreshList(stakes.scrollEnabled() ? Follow::ScrollToLast : Follow::Stay);
  // The check runs only on a complete run that appended something, and the list then selects the
  // last row.
  if (result.completed && result.stakes > 0) {
    checkStakes(host, stakes);
    stakes.refreshList(Follow::SelectLast);
  }
  return result;
}

}  // namespace tombaro
