#pragma once
// The manual's page about each tab of the main window, which F1 opens.

#include "shell/main_tabs.h"

namespace tombaro {

const char* manualPage(ListTab tab);  // "draws.html"
const char* manualPage(MainTab tab);  // "statistics.html"

}  // namespace tombaro
