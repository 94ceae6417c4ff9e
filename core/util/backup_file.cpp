/*
 * Moves a file aside under a name stamped with the local time, trying numbered names until one is
 * free.
 */
#include "util/backup_file.h"

#include <string>
#include <system_error>

#include "base/error.h"
#include "base/format.h"

namespace tombaro {

std::filesystem::path moveAsideAsBackup(const std::filesystem::path& file, std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  const std::string stamp = fmt("%.4d-%.2d-%.2d-%.2d-%.2d-%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                                t.tm_hour, t.tm_min, t.tm_sec);
  const std::string base = file.string() + "." + stamp;
  std::filesystem::path target = base + ".bak";
  std::error_code ec;
  // With name.bak and name-2.bak both taken the loop ends at n = 3; a failing exists() check
  // yields false and also ends the search.
  for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n) + ".bak";
  std::filesystem::rename(file, target, ec);
  if (ec) throw Error(file.string() + ": " + ec.message());
  return target;
}

}  // namespace tombaro
