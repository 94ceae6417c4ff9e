#pragma once
// The wheel systems catalogue as the user meets it: the list of the catalogue's systems with the
// focused one, and the commands on it (refresh, download, publish, change, delete) and on the
// downloaded files (load the system for a list of numbers). Each command shows its own failure
// through the host and raises SystemsChanged when the list or the files changed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/notifier.h"
#include "net/catalogue_request.h"
#include "wheels/system_files.h"
#include "wheels/system_info.h"
#include "wheels/system_text.h"

namespace tombaro {

class SystemsCatalogue {
 public:
  explicit SystemsCatalogue(std::filesystem::path folder) : folder_(std::move(folder)) {}

  ChangeSource changes;

  const std::vector<tSystemInfo>& rows() const { return rows_; }
  const SystemFolder& folder() const { return folder_; }
  // The row of an id; nullptr when the list has none.
  const tSystemInfo* find(int id) const;
  int focusedId() const { return focusedId_; }
  void setFocusedId(int id) { focusedId_ = id; }

  // Empties the list (the tab was hidden).
  void clear();
  // Only the row "Список систем не доступен!" (id -1), without a message: at start-up while no
  // catalogue site is set.
  void markUnavailable();
  // Fetches the list again, keeps the focused id, downloads again every downloaded system whose
  // file time differs from its creation time. When the list cannot be fetched it holds one row
  // "Список систем не доступен!" with id -1 and the failure is shown; false then.
  bool refresh(Host& host, const net::CatalogueAccess& access);
  // Downloads a system into its file (replacing the other system for its K): the file, or
  // nullopt when it failed (shown).
  std::optional<std::filesystem::path> download(Host& host, const net::CatalogueAccess& access,
                                                const tSystemInfo& system);
  // The combination text of a system for its dialog; nullopt when it failed (shown).
  std::optional<std::string> fetchText(Host& host, const net::CatalogueAccess& access, const tSystemInfo& system);
  // Publishes a new system (its id 0) or saves one over its own: the id, or nullopt when it failed
  // (shown with "Ошибка добавления системы!" or "Ошибка изменения системы!"). The row is added and
  // focused, or replaced.
  std::optional<int> save(Host& host, const net::CatalogueAccess& access, tSystemData system);
  // Deletes one of the user's own systems from the catalogue after asking; its row and file go.
  // False when refused, declined or failed (shown).
  bool remove(Host& host, const net::CatalogueAccess& access, int id, bool ask = true);

 private:
  std::vector<tSystemInfo> rows_;
  SystemFolder folder_;
  int focusedId_ = 0;
};

// The downloaded system for K = numbers.size() mapped onto the numbers: position p becomes
// numbers[p - 1] in every combination, in file order, numbers unsorted.
struct LoadedSystem {
  bool ok = false;
  TCombsArray combs;
  std::filesystem::path file;
  std::string failure;  // the failure text when not ok
  std::string message;  // the message to show when not ok
};
LoadedSystem loadSystemForNumbers(const SystemFolder& folder, std::span<const std::uint8_t> numbers);
// The same, the message shown through the host on failure.
LoadedSystem loadSystemForNumbers(Host& host, const SystemFolder& folder, std::span<const std::uint8_t> numbers);

}  // namespace tombaro
