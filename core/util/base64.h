#pragma once
// Base64 (the standard alphabet with "=" padding).

#include <optional>
#include <string>
#include <string_view>

namespace tombaro {

std::string base64Encode(std::string_view bytes);
// The same, written at the end of `out`.
void base64Append(std::string& out, std::string_view bytes);
// Blanks and line breaks are ignored; missing padding is accepted. nullopt for any other
// character outside the alphabet.
std::optional<std::string> base64Decode(std::string_view text);
// The exact form base64Encode writes: alphabet characters only, "=" padding to a whole group of
// four and nowhere else. nullopt for anything else (a blank, for instance, is a "+" that was
// sent unencoded in a form).
std::optional<std::string> base64DecodeStrict(std::string_view text);

}  // namespace tombaro
