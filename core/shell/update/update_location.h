#pragma once
// Where the update configuration, the descriptions and the package come from: an https:// address,
// fetched with the server's certificate verified, or a file path, copied. Any other scheme (plain
// http:// among them) is refused before a request is made. Every fetch writes a temporary file
// and renames it over the target.

#include <filesystem>
#include <string>
#include <string_view>

namespace tombaro {

class Host;

class UpdateLocation {
 public:
  // Throws Error for a scheme other than https://. A relative file path is taken from `base`.
  static UpdateLocation parse(std::string_view text, const std::filesystem::path& base);
  // A location named by the configuration fetched from here: an address configuration names
  // only addresses; a file configuration names addresses or files beside it. Throws Error.
  UpdateLocation named(std::string_view text) const;
  // The file `name` in the folder `folder` beside this one ("https://host/dir/UpdDescr/name" for
  // "https://host/dir/x.cfg").
  UpdateLocation beside(std::string_view folder, std::string_view name) const;

  bool isAddress() const { return address_; }
  const std::string& text() const { return text_; }

  // Fetches the file into `target`; throws Error (net::HttpError for a failed request). A file
  // that does not exist throws Error "Файл \"%s\" не найден!".
  void fetch(const std::filesystem::path& target, Host& host) const;

 private:
  UpdateLocation(std::string text, bool address) : text_(std::move(text)), address_(address) {}
  std::string text_;
  bool address_;
};

}  // namespace tombaro
