/*
 * Declares the program's actions and where they appear. actionCatalog holds one row per action:
 * its name, a caption string, a hint string or nullopt, then optionally a shortcut text, a kind
 * and, for radio items, a group name. findAction looks a row up by name through an index built
 * once from that list. mainMenu arranges actions by name into top-level menus and submenus, and
 * tabOnlyActions lists the actions no menu places. Checked row by row, each catalog action is
 * named either by mainMenu or by tabOnlyActions, so a new action needs a place in one of them.
 */
#include "shell/action_catalog.h"

#include <string>
#include <unordered_map>

#include "base/strings.h"

namespace tombaro {

namespace {
// Aliases for the kinds written in the catalog rows. A radio row also carries its group name after
// the kind, and rows sharing a group (AutoDownload0..2, RatingsEffMode0..2) make up one set of
// choices.
constexpr ActionKind kCommand = ActionKind::Command;
constexpr ActionKind kToggle = ActionKind::Toggle;
constexpr ActionKind kRadio = ActionKind::Radio;

// A menu entry naming a catalog action; its caption slot holds Str::MenuFile and its object name
// is empty. act does not check the name, so a misspelt name here finds no row in findAction.
MenuItem act(const char* name) { return MenuItem{MenuItem::Kind::Action, name, Str::MenuFile, "", {}}; }
// A separator has no name; it too holds Str::MenuFile in the caption slot and has no children.
MenuItem sep() { return MenuItem{MenuItem::Kind::Separator, "", Str::MenuFile, "", {}}; }
// The language list entry, which mainMenu puts first in the File menu, followed by a separator; it
// has the object name mnLanguage and its own caption, but no child items here.
MenuItem languages() { return MenuItem{MenuItem::Kind::Languages, "", Str::MenuLanguage, "mnLanguage", {}}; }
// A nested menu whose caption and object name come from the arguments and whose items are moved
// in; mainMenu uses it for the AutoDownload and RatingsEffMode radio groups.
MenuItem submenu(const char* objectName, Str caption, std::vector<MenuItem> items) {
  return MenuItem{MenuItem::Kind::Submenu, "", caption, objectName, std::move(items)};
}
}  // namespace

// Built once on the first call as a function-local static, which the language initialises only
// once even when called from several threads, and never changed afterwards. References and
// pointers into it stay valid for the rest of the program, which the index in findAction relies
// on.
const std::vector<ActionInfo>& actionCatalog() {
  // Rows are grouped by area as the comments show; this order is not the menu order, which
  // mainMenu sets. A row with std::nullopt has no hint. Shortcuts are texts such as "Ctrl+F7", and
  // an empty text in a row that goes on to give a kind means the action has no shortcut.
  static const std::vector<ActionInfo> list = {
      // Shell, settings, network and update.
      {"ExitProgram", Str::ActExitProgram, Str::HintExitProgram, "Alt+F4"},
      {"GetHelp", Str::ActGetHelp, Str::HintGetHelp, "F1"},
      {"About", Str::ActAbout, Str::HintAbout},
      {"EditConfig", Str::ActEditConfig, Str::HintEditConfig},
      {"EditShredding", Str::ActEditShredding, Str::HintEditShredding},
      {"EditProxy", Str::ActEditProxy, Str::HintEditProxy},
      {"AutoSelfUpdate", Str::ActAutoSelfUpdate, Str::HintAutoSelfUpdate, "", kToggle},
      {"CheckUpdate", Str::ActCheckUpdate, Str::HintCheckUpdate},
      {"OpenLotoSite", Str::ActOpenLotoSite, Str::HintOpenLotoSite},
      {"urlMainSite", Str::ActUrlMainSite, std::nullopt},
      {"urlAuthSite", Str::ActUrlAuthSite, std::nullopt},
      {"urlAuthText", Str::ActUrlAuthText, std::nullopt},
      {"urlBlog", Str::ActUrlBlog, std::nullopt},
      {"urlYT", Str::ActUrlYT, std::nullopt},
      {"urlVK", Str::ActUrlVK, std::nullopt},
      {"urlOK", Str::ActUrlOK, std::nullopt},
      {"urlTG", Str::ActUrlTG, std::nullopt},

      // Draw archive, import, export and download.
      {"DrawsAdd", Str::ActDrawsAdd, Str::HintDrawsAdd},
      {"DrawsEdit", Str::ActDrawsEdit, Str::HintDrawsEdit},
      {"DrawsDel", Str::ActDrawsDel, Str::HintDrawsDel},
      {"DrawsInfo", Str::ActDrawsInfo, Str::HintDrawsInfo},
      {"DrawsSorted", Str::ActDrawsSorted, Str::HintDrawsSorted, "", kToggle},
      {"ViewColorDraws", Str::ActViewColorDraws, Str::HintViewColorDraws, "", kToggle},
      {"DrawsXlsExport", Str::ActDrawsXlsExport, Str::HintDrawsXlsExport},
      {"DrawsDownload", Str::ActDrawsDownload, Str::HintDrawsDownload, "F3"},
      {"DrawsImport", Str::ActDrawsImport, Str::HintDrawsImport},
      {"DrawsExport", Str::ActDrawsExport, Str::HintDrawsExport},
      {"AutoDownload0", Str::ActAutoDownload0, Str::HintAutoDownload0, "", kRadio, "AutoDownload"},
      {"AutoDownload1", Str::ActAutoDownload1, Str::HintAutoDownload1, "", kRadio, "AutoDownload"},
      {"AutoDownload2", Str::ActAutoDownload2, Str::HintAutoDownload2, "", kRadio, "AutoDownload"},

      // Combination list.
      {"CombsGen", Str::ActCombsGen, std::nullopt, "F2"},
      {"CombsOpen", Str::ActCombsOpen, std::nullopt, "Ctrl+O"},
      {"CombsSave", Str::ActCombsSave, std::nullopt, "Ctrl+S"},
      {"CombsUndo", Str::ActCombsUndo, std::nullopt, "Ctrl+Z"},
      {"CombsDelExists", Str::ActCombsDelExists, std::nullopt, "Ctrl+E"},
      {"CombsDelSelected", Str::ActCombsDelSelected, std::nullopt, "Ctrl+Del"},
      {"CombsCopy", Str::ActCombsCopy, std::nullopt, "Ctrl+C"},
      {"CombsPaste", Str::ActCombsPaste, std::nullopt, "Ctrl+V"},
      {"CombsSelectAll", Str::ActCombsSelectAll, std::nullopt, "Ctrl+A"},
      {"CombsInfo", Str::ActCombsInfo, std::nullopt},
      {"CombsFindInDraws", Str::ActCombsFindInDraws, std::nullopt, "Ctrl+F"},
      {"CombsCheckNums", Str::ActCombsCheckNums, std::nullopt},
      {"ViewColorCombs", Str::ActViewColorCombs, std::nullopt, "", kToggle},

      // Statistics, filters, repeats and sums.
      {"DrawsStatCalc", Str::ActDrawsStatCalc, Str::HintDrawsStatCalc},
      {"DrawsStatePrefetchsEnabled", Str::ActDrawsStatePrefetchsEnabled, Str::HintDrawsStatePrefetchsEnabled, "",
       kToggle},
      {"DrawsStatShowTotalLine", Str::ActDrawsStatShowTotalLine, Str::HintDrawsStatShowTotalLine, "", kToggle},
      {"DrawsStatExportToExcel", Str::ActDrawsStatExportToExcel, Str::HintDrawsStatExportToExcel},
      {"StatFilter_Include", Str::ActStatFilterInclude, Str::HintStatFilterInclude, "F7"},
      {"StatFilter_Exclude", Str::ActStatFilterExclude, Str::HintStatFilterExclude, "Ctrl+F7"},
      {"FiltersManager", Str::ActFiltersManager, Str::HintFiltersManager, "F7"},
      {"FiltersReset", Str::ActFiltersReset, Str::HintFiltersReset, "Ctrl+F7"},
      {"FiltersInfo", Str::ActFiltersInfo, Str::HintFiltersInfo, "F8"},
      {"AnalyzeRepeats", Str::ActAnalyzeRepeats, std::nullopt},
      {"TotalSumCombs", Str::ActTotalSumCombs, std::nullopt},

      // Stakes.
      {"StakeAdd", Str::ActStakeAdd, std::nullopt, "F4"},
      {"StakeAddRandom", Str::ActStakeAddRandom, std::nullopt, "Ctrl+F4"},
      {"StakeAddSelected", Str::ActStakeAddSelected, std::nullopt},
      {"StakeAddAll", Str::ActStakeAddAll, std::nullopt, "Ctrl+Alt+F4"},
      {"StakeDel", Str::ActStakeDel, std::nullopt, "Ctrl+Del"},
      {"StakeFilter", Str::ActStakeFilter, std::nullopt, "Alt+D"},
      {"StakeClear", Str::ActStakeClear, std::nullopt, "Ctrl+Shift+Del"},
      {"StakesCheckManual", Str::ActStakesCheckManual, std::nullopt, "Ctrl+F5"},
      {"LogStakes", Str::ActLogStakes, std::nullopt, "", kToggle},
      {"LogStakesDelete", Str::ActLogStakesDelete, std::nullopt},
      {"StakesScroll", Str::ActStakesScroll, std::nullopt, "", kToggle},
      {"StakesXlsExport", Str::ActStakesXlsExport, std::nullopt},

      // Ratings.
      {"RatingsRefresh", Str::ActRatingsRefresh, Str::HintRatingsRefresh, "F5"},
      {"RatingsExport", Str::ActRatingsExport, std::nullopt},
      {"RatingsXlsExport", Str::ActRatingsXlsExport, std::nullopt},
      {"RatingsToScript", Str::ActRatingsToScript, std::nullopt},
      {"StakesGraphDraws", Str::ActStakesGraphDraws, Str::HintStakesGraphDraws, "F6"},
      {"StakesGraphOverlap", Str::ActStakesGraphOverlap, Str::HintStakesGraphOverlap, "Ctrl+F6"},
      {"StakesGraphProfits", Str::ActStakesGraphProfits, Str::HintStakesGraphProfits, "Alt+F6"},
      {"RatingsGraphOverlap", Str::ActRatingsGraphOverlap, std::nullopt},
      {"RatingsEffMode0", Str::ActRatingsEffMode0, std::nullopt, "", kRadio, "RatingsEffMode"},
      {"RatingsEffMode1", Str::ActRatingsEffMode1, std::nullopt, "", kRadio, "RatingsEffMode"},
      {"RatingsEffMode2", Str::ActRatingsEffMode2, std::nullopt, "", kRadio, "RatingsEffMode"},

      // Regular tables.
      {"TablesAdd", Str::ActTablesAdd, std::nullopt},
      {"TablesDel", Str::ActTablesDel, std::nullopt},
      {"TablesStakeAdd", Str::ActTablesStakeAdd, std::nullopt},
      {"TablesStakeTest", Str::ActTablesStakeTest, std::nullopt},
      {"TabTables", Str::ActTabTables, std::nullopt, "", kToggle},

      // Wheel systems.
      {"SystemsOn", Str::ActSystemsOn, std::nullopt, "", kToggle},
      {"SystemsRefresh", Str::ActSystemsRefresh, std::nullopt},
      {"SystemsDownload", Str::ActSystemsDownload, std::nullopt},
      {"SystemsAdd", Str::ActSystemsAdd, std::nullopt},
      {"SystemsProp", Str::ActSystemsProp, std::nullopt},
      {"SystemsDel", Str::ActSystemsDel, std::nullopt},
      {"SystemStakeAll", Str::ActSystemStakeAll, std::nullopt, "Ctrl+Alt+J"},
      {"SystemStakeFilter", Str::ActSystemStakeFilter, std::nullopt, "Alt+J"},

      // Script, runner and online catalogue.
      {"ScriptOpen", Str::ActScriptOpen, std::nullopt, "Ctrl+J"},
      {"ScriptSave", Str::ActScriptSave, std::nullopt, "Ctrl+I"},
      {"ScriptLoad", Str::ActScriptLoad, std::nullopt},
      {"ScriptAdd", Str::ActScriptAdd, std::nullopt, "Ctrl+Ins"},
      {"ScriptEmpty", Str::ActScriptEmpty, std::nullopt, "Ctrl+Alt+Ins"},
      {"ScriptClone", Str::ActScriptClone, std::nullopt, "Ctrl+K"},
      {"ScriptEdit", Str::ActScriptEdit, std::nullopt, "Ctrl+Return"},
      {"ScriptDel", Str::ActScriptDel, std::nullopt, "Ctrl+Del"},
      {"ScriptClr", Str::ActScriptClr, std::nullopt},
      {"ScriptUp", Str::ActScriptUp, std::nullopt, "Ctrl+Up"},
      {"ScriptDown", Str::ActScriptDown, std::nullopt, "Ctrl+Down"},
      {"ScriptRun", Str::ActScriptRun, std::nullopt, "F10"},
      {"ScriptTest", Str::ActScriptTest, std::nullopt, "Ctrl+F10"},
      {"ScriptStop", Str::ActScriptStop, std::nullopt, "Ctrl+X"},
      {"LogToggle", Str::ActLogToggle, std::nullopt, "", kToggle},
      {"LogsDelete", Str::ActLogsDelete, std::nullopt},
      {"StakesCheckLine", Str::ActStakesCheckLine, std::nullopt, "", kToggle},
      {"ScriptLibrary", Str::ActScriptLibrary, std::nullopt, "Ctrl+L", kToggle},
      {"ScriptLibraryRefresh", Str::ActScriptLibraryRefresh, std::nullopt},
      {"ScriptLibraryDownload", Str::ActScriptLibraryDownload, std::nullopt},
      {"ScriptLibraryUpload", Str::ActScriptLibraryUpload, std::nullopt},
      {"ScriptLibraryReplace", Str::ActScriptLibraryReplace, std::nullopt},
      {"ScriptLibraryDelete", Str::ActScriptLibraryDelete, std::nullopt},
      {"ScriptLibraryView", Str::ActScriptLibraryView, std::nullopt},
      {"ScriptLibraryRates", Str::ActScriptLibraryRates, std::nullopt},
      {"ScriptLibraryRate0", Str::ActScriptLibraryRate0, std::nullopt},
      {"ScriptLibraryRate1", Str::ActScriptLibraryRate1, std::nullopt, "", kToggle},
      {"ScriptLibraryRate2", Str::ActScriptLibraryRate2, std::nullopt, "", kToggle},
      {"ScriptLibraryRate3", Str::ActScriptLibraryRate3, std::nullopt, "", kToggle},
      {"ScriptLibraryRate4", Str::ActScriptLibraryRate4, std::nullopt, "", kToggle},
      {"ScriptLibraryRate5", Str::ActScriptLibraryRate5, std::nullopt, "", kToggle},
      {"ScriptLibraryHide", Str::ActScriptLibraryHide, std::nullopt, "", kToggle},

      // Analysis views.
      {"TabGraps", Str::ActTabGraps, std::nullopt, "", kToggle},
      {"DrawsGraphDraw", Str::ActDrawsGraphDraw, std::nullopt},
      {"TabCard", Str::ActTabCard, std::nullopt, "", kToggle},
      {"ViewColorCard", Str::ActViewColorCard, std::nullopt, "", kToggle},
      {"ViewColorCardSequences", Str::ActViewColorCardSequences, std::nullopt, "", kToggle},
      {"CardFilter_Include", Str::ActCardFilterInclude, std::nullopt},
      {"CardFilter_Exclude", Str::ActCardFilterExclude, std::nullopt},
      {"CardXlsExport", Str::ActCardXlsExport, std::nullopt},
      {"TabLayout", Str::ActTabLayout, std::nullopt, "", kToggle},
      {"ViewShemaGradient", Str::ActViewShemaGradient, std::nullopt, "", kToggle},
      {"LayoutCalc", Str::ActLayoutCalc, std::nullopt},
      {"LayoutCmpCalc", Str::ActLayoutCmpCalc, std::nullopt},
      {"LayoutFilter_Include", Str::ActLayoutFilterInclude, std::nullopt},
      {"LayoutFilter_Exclude", Str::ActLayoutFilterExclude, std::nullopt},
      {"LayoutXlsExport", Str::ActLayoutXlsExport, std::nullopt},
      {"TabWeek", Str::ActTabWeek, std::nullopt, "", kToggle},
      {"WeekStatCalc", Str::ActWeekStatCalc, Str::HintWeekStatCalc},
      {"ViewWeekChartMode", Str::ActViewWeekChartMode, Str::HintViewWeekChartMode, "", kToggle},
      {"ViewWeekChartType", Str::ActViewWeekChartType, Str::HintViewWeekChartType, "", kToggle},
      {"WeekFilter_Include", Str::ActWeekFilterInclude, std::nullopt},
      {"WeekFilter_Exclude", Str::ActWeekFilterExclude, std::nullopt},
  };
  // The same vector on every call, so addresses taken from it stay the same.
  return list;
}

// Exact, case-sensitive lookup: "scriptrun" finds nothing and gives nullptr, so a caller passing a
// name that may be unknown has to handle the null.
const ActionInfo* findAction(std::string_view name) {
  // The index is built once from the catalog. Its pointers stay valid because the catalog is a
  // static that is never modified, and calling actionCatalog here also builds the catalog if
  // nothing has yet.
  static const std::unordered_map<std::string, const ActionInfo*> index = [] {
    std::unordered_map<std::string, const ActionInfo*> m;
    // emplace keeps the first row for a name, so if two rows shared one name the later row could
    // never be found here.
    for (const auto& a : actionCatalog()) m.emplace(a.name, &a);
    return m;
  }();
  // The view is copied into a std::string because the map's key is std::string and its find takes
  // only that type here.
  const auto it = index.find(std::string(name));
  // end() means the name is not in the catalog; otherwise the pointer refers into the static
  // catalog vector.
  return it == index.end() ? nullptr : it->second;
}

// Eleven top-level menus in list order, each with its object name, caption and items. Items name
// actions through act, so renaming a catalog row means renaming it here too.
const std::vector<MenuGroup>& mainMenu() {
  // The toggles for tabs, colour options and chart modes from several areas are gathered in mnView
  // rather than in their own area's menu. The tab toggles are placed there, while the commands of
  // those tabs are listed in tabOnlyActions instead.
  static const std::vector<MenuGroup> menu = {
      {"mnFile", Str::MenuFile,
       {languages(), sep(), act("EditConfig"), act("EditShredding"), act("EditProxy"), sep(), act("ExitProgram")}},
      {"mnDraws", Str::MenuDraws,
       {act("DrawsDownload"), act("DrawsImport"), act("DrawsExport"), act("DrawsXlsExport"), sep(), act("DrawsAdd"),
        act("DrawsEdit"), act("DrawsDel"), sep(), act("DrawsInfo"), act("DrawsSorted"), sep(),
        submenu("mnAutoDownload", Str::MenuAutoDownload,
                {act("AutoDownload0"), act("AutoDownload1"), act("AutoDownload2")})}},
      {"mnCombs", Str::MenuCombs,
       {act("CombsGen"), act("CombsOpen"), act("CombsSave"), sep(), act("CombsUndo"), act("CombsDelExists"),
        act("CombsDelSelected"), sep(), act("CombsCopy"), act("CombsPaste"), act("CombsSelectAll"), sep(),
        act("CombsInfo"), act("CombsFindInDraws"), act("CombsCheckNums")}},
      {"mnStatistics", Str::MenuStatistics,
       {act("DrawsStatCalc"), act("StatFilter_Include"), act("StatFilter_Exclude"), sep(),
        act("DrawsStatePrefetchsEnabled"), act("DrawsStatShowTotalLine"), act("DrawsStatExportToExcel"), sep(),
        act("FiltersManager"), act("FiltersReset"), act("FiltersInfo"), sep(), act("AnalyzeRepeats"),
        act("TotalSumCombs")}},
      {"mnStakes", Str::MenuStakes,
       {act("StakeAdd"), act("StakeAddRandom"), act("StakeAddSelected"), act("StakeAddAll"), sep(), act("StakeDel"),
        act("StakeFilter"), act("StakeClear"), sep(), act("StakesCheckManual"), sep(), act("LogStakes"),
        act("LogStakesDelete"), act("StakesScroll"), sep(), act("StakesXlsExport")}},
      {"mnRatings", Str::MenuRatings,
       {act("RatingsRefresh"), act("RatingsExport"), act("RatingsXlsExport"), act("RatingsToScript"), sep(),
        act("StakesGraphDraws"), act("StakesGraphOverlap"), act("StakesGraphProfits"), act("RatingsGraphOverlap"),
        sep(),
        submenu("mnRatingsEff", Str::MenuRatingsEff,
                {act("RatingsEffMode0"), act("RatingsEffMode1"), act("RatingsEffMode2")})}},
      {"mnTables", Str::MenuTables,
       {act("TablesAdd"), act("TablesDel"), sep(), act("TablesStakeAdd"), act("TablesStakeTest")}},
      {"mnSystems", Str::MenuSystems,
       {act("SystemsRefresh"), act("SystemsDownload"), act("SystemsAdd"), act("SystemsProp"), act("SystemsDel"),
        sep(), act("SystemStakeAll"), act("SystemStakeFilter")}},
      {"mnScript", Str::MenuScript,
       {act("ScriptOpen"), act("ScriptSave"), act("ScriptLoad"), sep(), act("ScriptAdd"), act("ScriptEmpty"),
        act("ScriptClone"), act("ScriptEdit"), act("ScriptDel"), act("ScriptClr"), act("ScriptUp"),
        act("ScriptDown"), sep(), act("ScriptRun"), act("ScriptTest"), act("ScriptStop"), sep(), act("LogToggle"),
        act("LogsDelete"), act("StakesCheckLine"), sep(), act("ScriptLibrary"), act("ScriptLibraryRefresh"),
        act("ScriptLibraryDownload"), act("ScriptLibraryUpload"), act("ScriptLibraryReplace"),
        act("ScriptLibraryDelete"), act("ScriptLibraryView"), act("ScriptLibraryRates"), sep(),
        act("ScriptLibraryRate0"), act("ScriptLibraryRate1"), act("ScriptLibraryRate2"), act("ScriptLibraryRate3"),
        act("ScriptLibraryRate4"), act("ScriptLibraryRate5"), act("ScriptLibraryHide")}},
      {"mnView", Str::MenuView,
       {act("TabGraps"), act("TabCard"), act("TabLayout"), act("TabWeek"), act("TabTables"), act("SystemsOn"),
        sep(), act("ViewColorDraws"), act("ViewColorCombs"), act("ViewColorCard"), act("ViewColorCardSequences"),
        act("ViewShemaGradient"), sep(), act("ViewWeekChartMode"), act("ViewWeekChartType")}},
      {"mnHelp", Str::MenuHelp,
       {act("GetHelp"), act("About"), sep(), act("AutoSelfUpdate"), act("CheckUpdate"), sep(), act("OpenLotoSite"),
        sep(), act("urlMainSite"), act("urlAuthSite"), act("urlAuthText"), act("urlBlog"), act("urlYT"),
        act("urlVK"), act("urlOK"), act("urlTG")}},
  };
  // Like the catalog, built once and returned by reference on every call.
  return menu;
}

// The twelve catalog actions that mainMenu does not place: the commands of the graph, card, layout
// and week tabs.
const std::vector<const char*>& tabOnlyActions() {
  // Pointers to string literals, which last for the whole program; each must match a catalog name
  // exactly, as findAction compares case-sensitively.
  static const std::vector<const char*> list = {
      "DrawsGraphDraw", "CardFilter_Include",   "CardFilter_Exclude",   "CardXlsExport",
      "LayoutCalc",     "LayoutCmpCalc",        "LayoutFilter_Include", "LayoutFilter_Exclude",
      "LayoutXlsExport", "WeekStatCalc",        "WeekFilter_Include",   "WeekFilter_Exclude",
  };
  return list;
}

}  // namespace tombaro
