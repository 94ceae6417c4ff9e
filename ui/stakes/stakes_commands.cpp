/*
 * Turns the stakes actions into a list of named commands. Each command has an enable test and an
 * action, and the two switches also have a checked test; popupItems gives the item order of the
 * context menu. Actions gather their input from the combination list through the StakeCombinations
 * callbacks, from the stakes tab, or from a dialog. They then hand the work to the free stake
 * functions, with the host for messages. The tests are lambdas capturing this and are evaluated
 * when asked, so this object must outlive the returned commands.
 */
#include "stakes/stakes_commands.h"

#include <random>

#include "base/layout_file.h"
#include "base/strings.h"
#include "model/records.h"
#include "stakes/multi_stake_dialog.h"
#include "stakes/stake_cells.h"
#include "stakes/stake_commands.h"
#include "stakes/stake_dialog.h"
#include "stakes/stake_filter_dialog.h"
#include "stakes/stake_log.h"
#include "stakes/stakes_tab.h"
#include "util/spreadsheet_export.h"

namespace tombaro::ui {

StakesCommands::StakesCommands(QWidget* window, Host& host, Stakes& stakes, const LayoutFile& layout, StakesTab* tab,
                               StakeCombinations combinations)
    : QObject(window),
      window_(window),
      host_(host),
      stakes_(stakes),
      layout_(layout),
      tab_(tab),
      combinations_(std::move(combinations)) {
  setObjectName("StakesCommands");
}

bool StakesCommands::fileOpen() const { return stakes_.file().isOpen(); }
bool StakesCommands::hasRecords() const { return stakes_.file().hasStakes(); }
// The list pointer may be null, so both the pointer and its emptiness are checked.
bool StakesCommands::listHasCombinations() const { return combinations_.list && !combinations_.list->empty(); }

std::vector<StakeCommand> StakesCommands::commands() {
  const auto open = [this] { return fileOpen(); };
  const auto records = [this] { return hasRecords(); };
  const auto combinations = [this] { return fileOpen() && listHasCombinations(); };
  // The fourth member is given only for the two switches, LogStakes and StakesScroll.
  return {
      {"StakeAdd", open, [this] { addStake(); }, {}},
      {"StakeAddRandom", combinations, [this] { addRandomStake(); }, {}},
      {"StakeAddSelected",
       [this] { return fileOpen() && listHasCombinations() && combinations_.selectedRows && !combinations_.selectedRows().empty(); },
       [this] { addSelectedStakes(); }, {}},
      {"StakeAddAll", combinations, [this] { addAllStakes(); }, {}},
      {"StakeDel", [this] { return fileOpen() && tab_->selectedRange().has_value(); }, [this] { deleteSelected(); }, {}},
      {"StakeFilter", records, [this] { deleteWhere(); }, {}},
      {"StakeClear", records, [this] { clearAll(); }, {}},
      {"StakesCheckManual", records, [this] { checkNow(); }, {}},
      {"LogStakes", {}, [this] { toggleLog(); }, [this] { return stakes_.logEnabled(); }},
      {"LogStakesDelete", {}, [this] { deleteLogs(); }, {}},
      {"StakesScroll", {}, [this] { toggleScroll(); }, [this] { return stakes_.scrollEnabled(); }},
      {"StakesXlsExport", records, [this] { exportList(); }, {}},
  };
}

std::vector<std::string> StakesCommands::popupItems() {
  return {"StakeAdd", "StakeAddRandom", "", "StakeDel", "StakeFilter", "StakeClear", "", "StakesCheckManual", "",
          "StakesXlsExport"};
}

// ---------------------------------------------------------------------------------------------
// Placing stakes

void StakesCommands::addStakeFor(const TNumbersData& numbers) {
  // The sample size is the combination list's length, or 0 when there is no list.
  const auto sample = static_cast<std::int32_t>(combinations_.list ? combinations_.list->count() : 0);
  const StakeRecord stake = manualStake(stakes_.registry(), defaultStakeDraw(stakes_.archive()), numbers, sample);
  // A single stake always opens the dialog with a draw count of 1.
  const auto chosen = runStakeDialog(window_, host_, stake, 1);
  if (chosen) createStake(host_, stakes_, chosen->stake, chosen->draws);
}

void StakesCommands::addStake() {
  TNumbersData numbers{};
  // Without a focusedRow callback the row is -1, and the stake starts with zeroed numbers.
  const int row = combinations_.focusedRow ? combinations_.focusedRow() : -1;
  // The bounds check keeps a stale focused row from indexing past the list.
  if (combinations_.list && row >= 0 && static_cast<std::size_t>(row) < combinations_.list->count())
    numbers = toNumbers((*combinations_.list)[static_cast<std::size_t>(row)]);
  addStakeFor(numbers);
}

void StakesCommands::addRandomStake() {
  if (!listHasCombinations()) return;
  // Static, so the generator is seeded once from random_device and then reused for the rest of the
  // run.
  static std::mt19937_64 random{std::random_device{}()};
  // count() - 1 is safe because the list was just checked to be non-empty: 10 combinations give an
  // index from 0 to 9.
  std::uniform_int_distribution<std::size_t> pick(0, combinations_.list->count() - 1);
  addStakeFor(toNumbers((*combinations_.list)[pick(random)]));
}

void StakesCommands::addStakesFor(std::span<const TCombData> combinations) {
  if (combinations.empty()) return;
  const auto form = runMultiStakeDialog(window_, host_, defaultStakeDraw(stakes_.archive()));
  if (!form) return;
  // The list is non-null here because every caller checks listHasCombinations first.
  const auto sample = static_cast<std::int32_t>(combinations_.list->count());
  // One pattern record carries the chosen draw and comment for all the combinations passed on.
  StakeRecord pattern = manualStake(stakes_.registry(), form->draw, {}, sample);
  pattern.setComment(form->comment);
  createStakesFor(host_, stakes_, pattern, combinations, form->draws);
}

void StakesCommands::addSelectedStakes() {
  if (!listHasCombinations() || !combinations_.selectedRows) return;
  std::vector<TCombData> chosen;
  for (const std::size_t row : combinations_.selectedRows())
    if (row < combinations_.list->count()) chosen.push_back((*combinations_.list)[row]);
  if (chosen.empty()) return;
  addStakesFor(chosen);
  // The combination selection is cleared once the dialog has run, whether the stakes were made or
  // the dialog was cancelled.
  if (combinations_.clearSelection) combinations_.clearSelection();
}

void StakesCommands::addAllStakes() {
  if (!listHasCombinations()) return;
  addStakesFor(std::span<const TCombData>(combinations_.list->begin(), combinations_.list->end()));
}

// ---------------------------------------------------------------------------------------------
// Deleting, checking, the switches, the logs and the export

void StakesCommands::deleteSelected() {
  const auto range = tab_->selectedRange();
  // The tab's selection is cleared only when deleteStakes reports success.
  if (range && deleteStakes(host_, stakes_, range->first, range->second)) tab_->clearSelection();
}

void StakesCommands::deleteWhere() {
  const auto choice = runStakeFilterDialog(window_);
  // The packed value from the dialog is unpacked here before it reaches deleteStakesWhere.
  if (choice) deleteStakesWhere(host_, stakes_, unpackStakeCondition(*choice));
}

void StakesCommands::clearAll() { clearStakes(host_, stakes_); }

void StakesCommands::checkNow() { checkStakesAndRefresh(host_, stakes_); }

// Both switches flip their current state and pass the layout file along with the new value.
void StakesCommands::toggleLog() { stakes_.setLogEnabled(layout_, !stakes_.logEnabled()); }

void StakesCommands::toggleScroll() { stakes_.setScrollEnabled(layout_, !stakes_.scrollEnabled()); }

void StakesCommands::deleteLogs() { deleteStakeLogs(host_, stakes_.paths()); }

void StakesCommands::exportList() {
  SpreadsheetTable table;
  try {
    // A read failure is reported through the host, and nothing is exported.
    table = stakeListTable(stakes_.file());
  } catch (const std::exception& e) {
    host_.error(strf(Str::StakesRecordReadError, e.what()));
    return;
  }
  exportToSpreadsheet(host_, table);
}

}  // namespace tombaro::ui
