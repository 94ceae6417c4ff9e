/*
 * Unit tests for shell helpers that need no window: the action catalog and its menu tree, the
 * configuration form's prize table and input parsing, stored window placement, web addresses, the
 * exclusive lock file and detached processes. Each test calls the pure function or small class
 * directly and checks what it returns. The ExclusiveFile and Process tests work in a temporary
 * folder. The Process test copies /bin/sleep so that it can watch a real child process appear and
 * then exit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "base/exclusive_file.h"
#include "base/strings.h"
#include "shell/action_catalog.h"
#include "shell/config_form.h"
#include "shell/links.h"
#include "shell/placement.h"
#include "shell/process.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::TempDir;

TEST(ActionCatalog, EveryActionHasOnePlace) {
  std::multiset<std::string> placed;
  // The walk recurses into nested submenus, so an action placed at any depth is counted. It is a
  // std::function because a lambda cannot name itself.
  std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      if (item.kind == MenuItem::Kind::Action) {
        EXPECT_NE(findAction(item.action), nullptr) << item.action;
        placed.insert(item.action);
      }
      walk(item.items);
    }
  };
  for (const MenuGroup& group : mainMenu()) walk(group.items);
  // Actions reached only from tabs have no menu item, so they are added by name to complete the
  // set of placed names.
  for (const char* name : tabOnlyActions()) placed.insert(name);

  std::set<std::string> names;
  for (const ActionInfo& a : actionCatalog()) {
    // insert's second is false for a name already seen, which catches a duplicate inside the
    // catalog itself.
    EXPECT_TRUE(names.insert(a.name).second) << "twice: " << a.name;
    // Exactly one placement each: zero means the action can't be reached, and two means it appears
    // twice among the menus and the tab list.
    EXPECT_EQ(placed.count(a.name), 1u) << a.name;
    EXPECT_FALSE(str(a.caption).empty()) << a.name;
  }
  // Every catalog name was counted exactly once above, so equal sizes mean no placed name is
  // missing from the catalog.
  EXPECT_EQ(placed.size(), names.size());
  EXPECT_EQ(mainMenu().size(), 11u);
  EXPECT_EQ(str(mainMenu().front().caption), "Файл");
  EXPECT_EQ(str(mainMenu().back().caption), "Справка");
  EXPECT_STREQ(findAction("ExitProgram")->shortcut, "Alt+F4");
  EXPECT_EQ(str(*findAction("EditConfig")->hint), "Редактирование параметров системы");
}

TEST(ConfigForm, PrizeTableAlwaysHasSevenRows) {
  TConfigData c;
  // Only rows 0 and 1 are given. prizeTable still fills every row, formats money with two decimals
  // (1.5 shows as 1.50) and shows the rows not given as 0.00.
  c.prizes = {{0, moneyFromFloat(1.5)}, {1, moneyFromFloat(20)}};
  const PrizeTable table = prizeTable(c);
  EXPECT_EQ(table[0].matched, "0");
  EXPECT_EQ(table[0].prize, "1.50");
  EXPECT_EQ(table[1].prize, "20.00");
  for (int k = 2; k < kPrizeTableRows; ++k) EXPECT_EQ(table[k].prize, "0.00");

  // Rows stored out of order still land on their own matched count.
  c.prizes = {{6, moneyFromFloat(1000000)}, {3, moneyFromFloat(100)}};
  EXPECT_EQ(prizeTable(c)[6].prize, "1000000.00");
  EXPECT_EQ(prizeTable(c)[3].prize, "100.00");
  EXPECT_EQ(prizeTable(c)[0].prize, "0.00");

  PrizeTable typed = prizeTable(TConfigData{});
  // prizeRows reads the text back. A comma is taken as the decimal point, so 150,25 becomes
  // 1502500 money units. Unreadable text becomes 0 rather than failing, and row 6's untouched text
  // still reads as 6.
  typed[3].prize = "150,25";
  typed[4].prize = "x";
  typed[5].matched = "junk";
  const auto rows = prizeRows(typed);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[3].prize, 1502500);
  EXPECT_EQ(rows[4].prize, 0);
  EXPECT_EQ(rows[5].matched, 0);
  EXPECT_EQ(rows[6].matched, 6);
}

TEST(ConfigForm, SegmentInputAndStakeCost) {
  struct Case {
    const char* text;
    int segment;
    bool refused;
  };
  // An empty field falls back to segment 1 without a refusal. 0 and 12 are refused and also give
  // 1, while 9 is accepted.
  for (const Case& c : {Case{"5", 5, false}, {"9", 9, false}, {"", 1, false}, {"0", 1, true}, {"12", 1, true}}) {
    const SegmentInput in = readSegmentInput(c.text);
    EXPECT_EQ(in.segment, c.segment) << c.text;
    EXPECT_EQ(in.refused, c.refused) << c.text;
  }
  EXPECT_EQ(matrixRowsFor(7), 7);
  EXPECT_EQ(matrixRowsFor(10), 5);
  EXPECT_EQ(matrixRowsFor(49), 1);

  // The display text reads back to the same value. readStakeCost also accepts a space as thousands
  // separator and a comma as decimal point, and gives nullopt for text with no number.
  EXPECT_EQ(readStakeCost(stakeCostText(moneyFromFloat(1234567.5))), moneyFromFloat(1234567.5));
  EXPECT_EQ(readStakeCost("1 234,50"), moneyFromFloat(1234.5));
  EXPECT_EQ(readStakeCost("abc"), std::nullopt);
}

TEST(Placement, StoredRectangleNeedsTheSameResolution) {
  // Width and height become right and bottom edges: 100 + 1000 = 1100 and 50 + 700 = 750.
  // Maximized is stored as show command 3.
  WindowPlacement p = placementToStore({100, 50, 1000, 700}, WindowShow::Maximized, 96);
  EXPECT_EQ(p.right, 1100);
  EXPECT_EQ(p.bottom, 750);
  EXPECT_EQ(p.showCmd, 3);
  PlacementToApply a = placementToApply(p, 96);
  EXPECT_EQ(a.rect, (WindowRect{100, 50, 1000, 700}));
  EXPECT_EQ(a.show, WindowShow::Maximized);
  // The rectangle is optional and comes back empty when the stored resolution (96) differs from
  // the current one (120).
  EXPECT_FALSE(placementToApply(p, 120).rect);
  // Show command 7 maps back to Minimized.
  p.showCmd = 7;
  EXPECT_EQ(placementToApply(p, 96).show, WindowShow::Minimized);
  // With nothing stored there is no rectangle to apply.
  EXPECT_FALSE(placementToApply(std::nullopt, 96).rect);
}

TEST(Links, AddressesGetAScheme) {
  EXPECT_EQ(webAddress("example.org/x"), "http://example.org/x");
  EXPECT_EQ(webAddress("HTTPS://example.org"), "HTTPS://example.org");
  EXPECT_EQ(webAddress("ftps://files"), "ftps://files");
  NetworkSettings n;
  // With no vendor site set, every page address is empty rather than a relative path.
  EXPECT_EQ(vendorPageAddress(VendorPage::Blog, n), "");
  n.vendorSite = "https://vendor.example/";
  EXPECT_EQ(vendorPageAddress(VendorPage::MainSite, n), "https://vendor.example/");
}

TEST(ExclusiveFile, OneHolderAtATime) {
  TempDir dir;
  ExclusiveFile a, b;
  ASSERT_TRUE(a.open(dir / "x.lsk"));
  // The second holder is refused while the first keeps the file open, and closing releases it.
  EXPECT_FALSE(b.open(dir / "x.lsk"));
  a.close();
  EXPECT_TRUE(b.open(dir / "x.lsk"));
  // open fails, without creating folders, when the parent folder does not exist.
  EXPECT_FALSE(ExclusiveFile().open(dir / "missing-folder" / "x.lsk"));
}

TEST(Process, StartDetachedAndFindOtherCopies) {
  TempDir dir;
  // A copy of "sleep" under its own name stands for a second copy of the program.
  const auto program = dir / "Tombaro_6r49";
  std::filesystem::copy_file("/bin/sleep", program);
  // No such process exists before the start, so a later true result can only come from the
  // detached child.
  EXPECT_FALSE(otherInstanceRunning(program));
  // The child sleeps for 1 second. The polls below wait up to about 1 s to see it start and about
  // 3 s to see it exit.
  ASSERT_TRUE(startDetached(program, {"1"}, dir.path()));
  bool seen = false;
  for (int i = 0; i < 100 && !seen; ++i) {
    seen = otherInstanceRunning(program);
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(seen);
  bool gone = false;
  for (int i = 0; i < 300 && !gone; ++i) {
    gone = !otherInstanceRunning(program);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
  // A missing executable makes startDetached return false.
  EXPECT_FALSE(startDetached(dir / "missing", {}, dir.path()));
  EXPECT_FALSE(programFile().empty());
}
