#pragma once
// Every area of the main window (areas/area.h), in the order the window builds them. Adding an area
// is one line in areas.cpp.

#include <memory>
#include <vector>

namespace tombaro::ui {

class Area;
class MainWindow;

std::vector<std::unique_ptr<Area>> makeAreas(MainWindow& window);

}  // namespace tombaro::ui
