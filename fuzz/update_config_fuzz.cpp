// The update configuration fetched from the update site: any bytes read as a configuration or are
// refused with a message; a configuration that reads names no file outside its folder and a
// version of digits and separators only.

#include <unistd.h>

#include <filesystem>

#include "base/error.h"
#include "base/files.h"
#include "fuzz_check.h"
#include "shell/update/update_config.h"

using namespace tombaro;
using fuzz::check;

namespace {
void checkInside(std::string_view list) {
  for (const std::filesystem::path& entry : listEntries(list, "key")) {
    check(entry.is_relative() && !entry.empty(), "a listed file lies inside its folder");
    for (const auto& part : entry) check(part != "..", "a listed file never climbs out of its folder");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tombaro-update-fuzz-" + std::to_string(::getpid()) + ".inf");
  writeFileAtomic(file, fuzz::asText(data, size));
  TrSU_VerData d;
  try {
    d = readUpdateConfig(file, "Tombaro_6r49", "13.6.1.200");
  } catch (const Error&) {
    return 0;
  }
  check(isVersionText(d.verId), "the version is digits and separators");
  updateAvailable("13.6.1.200", d);
  for (const std::string* list : {&d.globalDeleteAfter, &d.globalDeleteBefore, &d.globalExecAfter, &d.globalExecBefore,
                                  &d.deleteAfter, &d.deleteBefore, &d.execAfter, &d.execBefore})
    checkInside(*list);
  if (!d.originalFileName.empty())
    check(d.originalFileName.find_first_of("/\\") == std::string::npos, "the package runs under a plain name");
  return 0;
}
