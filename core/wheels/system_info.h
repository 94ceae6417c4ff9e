#pragma once
// A wheel system: a list of six-number combinations over the positions 1..K, with its catalogue
// entry. Times are instants (seconds since 1970-01-01 UTC), 0 for none; they are shown in local
// time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/utc_time.h"

namespace tombaro {

inline constexpr int kSystemCombinationLength = 6;
inline constexpr int kSystemMinNumbers = 7;
inline constexpr int kSystemMaxNumbers = 49;
inline constexpr int kSystemMaxBlock = 5;

// One catalogue entry. The numbers are kept as the server sent them, in range or not: a row out
// of range is listed but cannot be downloaded.
struct tSystemInfo {
  std::int32_t id = 0;  // 0 or less: a row that is no real system
  int nums = 0;         // K, the positions used, 7..49
  int olap = 0;         // block length, 0..5
  std::int32_t csize = 0;
  std::string title;
  std::string author;
  std::string cl_mail;  // the author's e-mail ("*" when the server keeps it from us)
  std::string descr;
  std::int64_t created = 0;
  std::int32_t downloads = 0;
  std::int64_t last_download = 0;
  std::string url;
  friend bool operator==(const tSystemInfo&, const tSystemInfo&) = default;
};

// An entry with its combination text.
struct tSystemData {
  tSystemInfo info;
  std::string clist;
};

// A real system with K, block and size in range: only such a system can be downloaded.
bool isDownloadable(const tSystemInfo& s);
// The author's e-mail equals the user's (letter case ignored); never with an empty user e-mail.
bool isOwnSystem(const tSystemInfo& s, std::string_view userMail);

}  // namespace tombaro
