#pragma once
// The online script catalogue: the panel under the script list with its filter, list and popup
// menu, the catalogue's commands (refresh, download into the current script, publish, replace,
// delete, properties, ratings, rate, withdraw, hide), the publish and ratings windows, and its
// keys of the layout file (ScriptLibraryOn, ScriptLibraryHeight, ScriptLibraryFilter and the
// list's columns). The list is fetched at start-up, on showing the panel and on a new filter.

#include <optional>

#include "areas/area.h"
#include "net/catalogue_request.h"
#include "scripts/library_info.h"

namespace tombaro::ui {

class LibraryPanel;

class LibraryArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  LibraryPanel* panel() const { return panel_; }
  bool shown() const { return shown_; }

 private:
  bool ready() const { return controller().phase() == AppController::Phase::Running && shown_; }
  const tScriptInfo* focused() const;
  std::optional<net::CatalogueAccess> access();
  // The user's name and e-mail asked when missing, then the access.
  std::optional<net::CatalogueAccess> accessAsUser();

  void toggle();
  void refresh();
  void download();
  void publish(bool replace);
  void remove();
  void view();
  void rates();
  void rate(int value);
  void bindRateCommands();
  void fillPopupMenu();
  void applyHeight();

  LibraryPanel* panel_ = nullptr;
  bool shown_ = true;
  int height_ = 223;
};

}  // namespace tombaro::ui
