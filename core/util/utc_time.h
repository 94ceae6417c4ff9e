#pragma once
// Times of the catalogue replies: "yyyy-mm-dd hh:nn:ss" in UTC, kept as instants (seconds since
// 1970-01-01 UTC, 0 for none) and shown in local time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tombaro {

// "yyyy-mm-dd hh:nn:ss" in UTC as an instant; "" gives 0; nullopt for any other text.
std::optional<std::int64_t> parseUtcTime(std::string_view text);
std::string utcTimeText(std::int64_t instant);
// The instant in local time as "yyyy-mm-dd hh:nn:ss"; "" for 0 or less.
std::string localTimeText(std::int64_t instant);
// Local "yyyy-mm-dd hh:nn:ss" read from its fixed positions (a part that is not a number reads 0)
// as an instant.
std::int64_t parseLocalTime(std::string_view text);

}  // namespace tombaro
