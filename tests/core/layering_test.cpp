// The core's folders are layers: a file includes files of its own folder and of the folders below
// it, never of a folder above, so no include cycle can form between folders; and no core file
// includes Qt. A new folder goes into the list at the place its includes allow.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Bottom to top.
const std::vector<std::string> kLayers = {"base",   "model",   "util",    "net",    "stats",  "archive",
                                          "combs",  "views",   "stakes",  "ratings", "tables", "wheels",
                                          "scripts", "runner", "shell"};

int layerOf(const std::string& folder) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

struct Include {
  std::string file;  // relative to core/
  std::string target;
};

std::vector<Include> coreIncludes() {
  const std::filesystem::path core = std::filesystem::path(TOMBARO_SOURCE_DIR) / "core";
  const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<Include> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(core)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".def")) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, include))
        found.push_back({std::filesystem::relative(entry.path(), core).generic_string(), m[1].str() + m[2].str()});
  }
  return found;
}

std::string firstFolder(const std::string& path) { return path.substr(0, path.find('/')); }

}  // namespace

TEST(Layering, NoFolderIncludesAHigherOneAndNoneIncludesQt) {
  const std::vector<Include> includes = coreIncludes();
  ASSERT_GT(includes.size(), 100u);
  for (const Include& i : includes) {
    const int own = layerOf(firstFolder(i.file));
    EXPECT_GE(own, 0) << "core/" << firstFolder(i.file) << " is not in the list of layers";
    if (i.target.starts_with("<")) {
      EXPECT_FALSE(i.target.starts_with("<Q")) << i.file << " includes " << i.target;
      continue;
    }
    const std::string target = i.target.substr(1);
    const int used = layerOf(firstFolder(target));
    EXPECT_GE(used, 0) << i.file << " includes " << target << ", which is not in a core folder";
    EXPECT_LE(used, own) << i.file << " (layer " << firstFolder(i.file) << ") includes " << target
                         << " of a higher layer";
  }
}
