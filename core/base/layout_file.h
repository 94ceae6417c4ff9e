#pragma once
// The layout file ("Tombaro_6r49.frm"): window placement, list columns and interface options,
// one section per window class. Every call opens the file; a write flushes it at once.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tombaro {

// A key of the main window's section with its default (booleans as 0/1).
struct LayoutKey {
  const char* name;
  int defaultValue;
};

namespace layout {
inline constexpr const char* kMainSection = "TFormMain";
inline constexpr LayoutKey LeftPanelWidth{"LeftPanelWidth", 335};
inline constexpr LayoutKey DrawsExclude{"DrawsExclude", 0};
inline constexpr LayoutKey DrawsStatLen{"DrawsStatLen", 1000};
inline constexpr LayoutKey DrawsStatHeight{"DrawsStatHeight", 131};
inline constexpr LayoutKey DrawsGraphLen{"DrawsGraphLen", 100};
inline constexpr LayoutKey FiltersHeight{"FiltersHeight", 127};
inline constexpr LayoutKey LayoutLen{"LayoutLen", 100};
inline constexpr LayoutKey LayoutCompareLen1{"LayoutCompareLen1", 50};
inline constexpr LayoutKey LayoutCompareLen2{"LayoutCompareLen2", 100};
inline constexpr LayoutKey LayoutCompareLen3{"LayoutCompareLen3", 200};
inline constexpr LayoutKey LayoutCompareLen4{"LayoutCompareLen4", 300};
inline constexpr LayoutKey LayoutCompareLen5{"LayoutCompareLen5", 400};
inline constexpr LayoutKey WeekLen{"WeekLen", 1000};
inline constexpr LayoutKey WeekHeight{"WeekHeight", 131};
inline constexpr LayoutKey LayoutCompareHeight{"LayoutCompareHeight", 257};
inline constexpr LayoutKey ScriptLibraryHeight{"ScriptLibraryHeight", 223};
inline constexpr LayoutKey ScriptLibraryFilter{"ScriptLibraryFilter", 2};
inline constexpr LayoutKey WeekChartMode{"WeekChartMode", 0};
inline constexpr LayoutKey WeekChartType{"WeekChartType", 0};
inline constexpr LayoutKey AutoUpdates{"AutoUpdates", 1};
inline constexpr LayoutKey DownloadDrawsOnStart{"DownloadDrawsOnStart", 0};
inline constexpr LayoutKey ScriptLogEnabled{"ScriptLogEnabled", 0};
inline constexpr LayoutKey StakesLogEnabled{"StakesLogEnabled", 0};
inline constexpr LayoutKey StakesScrollEnabled{"StakesScrollEnabled", 1};
inline constexpr LayoutKey StakesCheckOnLine{"StakesCheckOnLine", 1};
inline constexpr LayoutKey ColorDraws{"ColorDraws", 1};
inline constexpr LayoutKey ColorCombs{"ColorCombs", 1};
inline constexpr LayoutKey ColorCard{"ColorCard", 1};
inline constexpr LayoutKey ColorCardSequences{"ColorCardSequences", 1};
inline constexpr LayoutKey LayoutGradient{"LayoutGradient", 1};
inline constexpr LayoutKey SortedDraws{"SortedDraws", 0};
inline constexpr LayoutKey PrefetchsEnabled{"PrefetchsEnabled", 0};
inline constexpr LayoutKey PrefetchsInit{"PrefetchsInit", 0};
inline constexpr LayoutKey ShowTotalLine{"ShowTotalLine", 1};
inline constexpr LayoutKey RatingsEffMode{"RatingsEffMode", 1};
inline constexpr LayoutKey ScriptLibraryOn{"ScriptLibraryOn", 1};
inline constexpr LayoutKey TabGraphs{"TabGraphs", 1};
inline constexpr LayoutKey TabCard{"TabCard", 1};
inline constexpr LayoutKey TabLayout{"TabLayout", 1};
inline constexpr LayoutKey TabWeek{"TabWeek", 1};
inline constexpr LayoutKey TabTables{"TabTables", 1};
inline constexpr LayoutKey SystemsEnabled{"SystemsEnabled", 1};
inline constexpr LayoutKey Language{"Language", 1033};
inline constexpr LayoutKey FirstRun{"FirstRun", 0};
// Remembered answer to the offer of the sample archive on a first start (0 not asked yet).
inline constexpr LayoutKey SampleArchiveAsked{"SampleArchiveAsked", 0};
}  // namespace layout

struct WindowPlacement {
  int flags = 0;
  int showCmd = 1;        // 1, 5, 9 normal; 3 maximised; 2, 6, 7 minimised
  int pixelsPerInch = 96;
  int minX = -1, minY = -1, maxX = -1, maxY = -1;
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct ColumnSort {
  int column = 0;
  int direction = 0;  // 0 ascending, 1 descending
};

class LayoutFile {
 public:
  explicit LayoutFile(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

  // Throws Error when the file exists but cannot be read. Reads then give the defaults, and every
  // write throws instead of replacing the file.
  void checkReadable() const;

  int readInt(std::string_view section, std::string_view key, int def) const;
  bool readBool(std::string_view section, std::string_view key, bool def) const;
  std::optional<std::string> readString(std::string_view section, std::string_view key) const;
  void writeInt(std::string_view section, std::string_view key, int value) const;
  void writeBool(std::string_view section, std::string_view key, bool value) const;

  // The main window's keys.
  int get(const LayoutKey& key) const;
  bool flag(const LayoutKey& key) const;
  void set(const LayoutKey& key, int value) const;
  void setFlag(const LayoutKey& key, bool value) const;

  // Writes the plain keys and the ones of this screen size.
  void savePlacement(std::string_view section, const WindowPlacement& p, int screenWidth, int screenHeight) const;
  // The resolution-specific keys when present, else the plain ones; nullopt when none is stored.
  std::optional<WindowPlacement> loadPlacement(std::string_view section, int screenWidth, int screenHeight) const;

  // "%s.Column%d" widths and "%s.SortType" for one list.
  void saveColumns(std::string_view section, std::string_view list, const std::vector<int>& widths,
                   std::optional<ColumnSort> sort = std::nullopt) const;
  // One entry per column; nullopt where no width is stored.
  std::vector<std::optional<int>> loadColumnWidths(std::string_view section, std::string_view list,
                                                   int columns) const;
  std::optional<ColumnSort> loadSort(std::string_view section, std::string_view list) const;

 private:
  std::filesystem::path file_;
};

}  // namespace tombaro
