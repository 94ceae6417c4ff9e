#pragma once
// The parts of the manual's pages that follow the program: per method class a heading with its
// summary and facts, and an example computed on the shipped archive; per column of the statistics
// table its caption and summary. They stand in the pages between markers:
//
//   <!-- method NUMS -->...<!-- /method -->     <!-- example NUMS -->...<!-- /example -->
//   <!-- column 3 -->...<!-- /column -->
//
// The tests check that the pages hold them as the program would write them; with the environment
// variable TOMBARO_MANUAL_WRITE=1 they write them into the pages instead (examples included, which
// takes about a minute for the norms).

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "combs/prefetch.h"
#include "stats/stat_class.h"
#include "stats/stat_list.h"

namespace tombaro::test {

inline const std::filesystem::path kManualFolder = std::filesystem::path(TOMBARO_SOURCE_DIR) / "manual";

std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

// The text between "<!-- KIND KEY -->" and "<!-- /KIND -->", or nothing when the page has no such block.
std::optional<std::string> blockText(const std::string& page, const std::string& kind, const std::string& key);
// The page with that block's text replaced; false when the block is missing.
bool replaceBlock(std::string& page, const std::string& kind, const std::string& key, const std::string& text);

// The generated heading of a method class (registry: default settings, for the variant range).
std::string methodBlock(const StatClassInfo& c, const TStatList& registry);
// The generated heading of a column of the statistics table.
std::string columnBlock(int column);
// The example of a method class over the shipped archive; `norms` gives a code's prefetch data.
std::string exampleBlock(const StatClassInfo& c, const TStatList& registry,
                         const std::function<const PrefetchData*(std::size_t entry)>& norms);

}  // namespace tombaro::test
