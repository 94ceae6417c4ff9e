#pragma once
// The script area: the current script. At start-up it loads the script file (an unreadable one is
// moved aside); the script tab and its commands join this area.

#include "areas/area.h"

namespace tombaro::ui {

class ScriptArea : public Area {
 public:
  using Area::Area;

  void registerSteps(Steps& steps) override;
};

}  // namespace tombaro::ui
