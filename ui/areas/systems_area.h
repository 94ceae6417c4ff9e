#pragma once
// The systems area: the wheel systems catalogue tab and its commands, and system play from the
// combination list. The list is fetched when the tab is shown (at start-up too, when it is
// enabled) and emptied when it is hidden.

#include <optional>

#include "areas/area.h"
#include "net/catalogue_request.h"

namespace tombaro::ui {

class SystemsTab;

class SystemsArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;

  SystemsTab* tab() const { return tab_; }

 private:
  bool shown() const;
  std::optional<net::CatalogueAccess> access();
  void toggle();
  void refresh();
  void download();
  void add();
  void properties();
  void remove();
  void bindPlay();
  void play(bool filtered);

  SystemsTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
