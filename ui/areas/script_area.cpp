#include "areas/script_area.h"

#include "scripts/script_commands.h"

namespace tombaro::ui {

void ScriptArea::registerSteps(Steps& steps) {
  steps.add(Step::LoadScript, [this] { loadCurrentScript(host(), workspace().script); });
}

}  // namespace tombaro::ui
