/*
 * Resolves where update files come from. parse separates https addresses from file paths. named
 * resolves a location given by a fetched configuration against it. beside builds sibling paths for
 * descriptions. fetch downloads an address or copies a file into the target.
 */
#include "shell/update/update_location.h"

#include <cctype>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "base/text.h"
#include "net/requests.h"

namespace tombaro {

namespace {
// The scheme of "scheme://...", empty for a file path.
std::string_view scheme(std::string_view text) {
  const auto end = text.find("://");
  // A '://' at position 0, or preceded by a character other than a letter, digit, '+', '-' or '.',
  // means no scheme, so the text is treated as a file path.
  if (end == std::string_view::npos || end == 0) return {};
  for (char c : text.substr(0, end))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  return text.substr(0, end);
}
}  // namespace

UpdateLocation UpdateLocation::parse(std::string_view text, const std::filesystem::path& base) {
  const std::string trimmed = trim(text);
  const std::string_view s = scheme(trimmed);
  if (s.empty()) {
    const std::filesystem::path path(trimmed);
    // Relative paths are joined to base and normalised: base '/opt/t' with 'cfg/u.inf' gives
    // '/opt/t/cfg/u.inf'.
    return UpdateLocation((path.is_absolute() ? path : base / path).lexically_normal().string(), false);
  }
  if (!iequalsAscii(s, "https")) throw Error(strf(Str::UpdInsecureLocation, trimmed));
  return UpdateLocation(trimmed, true);
}

UpdateLocation UpdateLocation::named(std::string_view text) const {
  UpdateLocation location = parse(text, std::filesystem::path(text_).parent_path());
  // Relative names resolve against this location's parent folder; an address configuration refuses
  // a result that is a file path.
  if (address_ && !location.address_) throw Error(strf(Str::UpdPackageNotAddress, trim(text)));
  return location;
}

UpdateLocation UpdateLocation::beside(std::string_view folder, std::string_view name) const {
  if (address_) {
    const std::string root = text_.substr(0, text_.rfind('/') + 1);
    return UpdateLocation(root + std::string(folder) + "/" + std::string(name), true);
  }
  return UpdateLocation((std::filesystem::path(text_).parent_path() / folder / name).string(), false);
}

void UpdateLocation::fetch(const std::filesystem::path& target, Host& host) const {
  if (address_) return net::getFile(text_, target, &host);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(text_, ec)) throw Error(strf(Str::UpdFileNotFound, text_));
  if (const std::error_code copied = copyFileAtomic(text_, target))
    throw Error(strf(Str::UpdCopyFailed, text_, target.string(), copied.message()));
}

}  // namespace tombaro
