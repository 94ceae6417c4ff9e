#pragma once
// The self-update: the commands AutoSelfUpdate and CheckUpdate, and the check at start-up.

#include "areas/area.h"
#include "shell/update/self_update.h"

namespace tombaro::ui {

class UpdateArea : public Area {
 public:
  using Area::Area;

  void bindCommands() override;
  void registerSteps(Steps& steps) override;

 private:
  // The informer dialog over the main window.
  UpdateConsent consent() const;
};

}  // namespace tombaro::ui
