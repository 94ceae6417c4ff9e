#pragma once
// The commands of the stakes menu and tab (StakeAdd ... StakesXlsExport): each with its
// availability test (besides "not busy") and its work, by the action's name, for the main window
// to attach to its actions:
//
//   for (const StakeCommand& c : stakeCommands.commands())
//     window.actions().setHandlers(c.name, {.enabled = c.enabled, .execute = c.execute, .checked = c.checked});
//
// The commands that place stakes take the combinations from the combination list the window
// hands in; the stakes list follows the StakesChanged the core commands raise.

#include <QObject>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "combs/comb_list.h"
#include "stakes/stakes.h"

class QWidget;

namespace tombaro {
class Host;
class LayoutFile;
}  // namespace tombaro

namespace tombaro::ui {

class StakesTab;

// What the stake commands need of the combination list.
struct StakeCombinations {
  const CombList* list = nullptr;
  std::function<int()> focusedRow;                         // -1 when none
  std::function<std::vector<std::size_t>()> selectedRows;  // ascending
  std::function<void()> clearSelection;
};

struct StakeCommand {
  std::string name;
  std::function<bool()> enabled;  // empty: always (when not busy)
  std::function<void()> execute;
  std::function<bool()> checked;  // the two switches
};

class StakesCommands : public QObject {
  Q_OBJECT
 public:
  StakesCommands(QWidget* window, Host& host, Stakes& stakes, const LayoutFile& layout, StakesTab* tab,
                 StakeCombinations combinations);

  std::vector<StakeCommand> commands();
  // The items of the list's popup menu by action name, in order ("" a separator).
  static std::vector<std::string> popupItems();

  void addStake();              // StakeAdd: the focused combination (or none) through the stake dialog
  void addRandomStake();        // StakeAddRandom: a combination of the list chosen at random
  void addSelectedStakes();     // StakeAddSelected: one stake per selected combination
  void addAllStakes();          // StakeAddAll: one stake per combination of the list
  void deleteSelected();        // StakeDel
  void deleteWhere();           // StakeFilter: the condition through its dialog
  void clearAll();              // StakeClear
  void checkNow();              // StakesCheckManual
  void toggleLog();             // LogStakes
  void toggleScroll();          // StakesScroll
  void deleteLogs();            // LogStakesDelete
  void exportList();            // StakesXlsExport

 private:
  bool fileOpen() const;
  bool hasRecords() const;
  bool listHasCombinations() const;
  void addStakeFor(const TNumbersData& numbers);
  void addStakesFor(std::span<const TCombData> combinations);

  QWidget* window_;
  Host& host_;
  Stakes& stakes_;
  const LayoutFile& layout_;
  StakesTab* tab_;
  StakeCombinations combinations_;
};

}  // namespace tombaro::ui
