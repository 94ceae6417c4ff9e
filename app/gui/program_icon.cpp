/*
 * Builds the program's icon from the theme, falling back to the hicolor PNGs under share/icons
 * beside the program folder's parent.
 */
#include "program_icon.h"

#include "base/paths.h"

namespace tombaro::app {

QIcon programIcon(const std::filesystem::path& programFolder) {
  QIcon files;
  const std::filesystem::path hicolor = programFolder.parent_path() / "share" / "icons" / "hicolor";
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path png = hicolor / sizeFolder / "apps" / (std::string(kProgramBaseName) + ".png");
    std::error_code ec;
    // Missing sizes are skipped, and the error_code overload keeps a failed check from throwing.
    if (std::filesystem::is_regular_file(png, ec)) files.addFile(QString::fromStdString(png.string()));
  }
  return QIcon::fromTheme(kProgramBaseName, files);
}

}  // namespace tombaro::app
