#pragma once
// The program's icon: from the icon theme when the program is installed system-wide, else from the
// PNG files of "<prefix>/share/icons/hicolor" beside the program (an unpacked package, the build
// tree's "build/share").

#include <QIcon>
#include <filesystem>

namespace tombaro::app {

QIcon programIcon(const std::filesystem::path& programFolder);

}  // namespace tombaro::app
