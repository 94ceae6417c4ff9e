#pragma once
// Base64 (the standard alphabet with "=" padding).

#include <optional>
#include <string>
#include <string_view>

namespace tombaro {

std::string base64Encode(std::string_view bytes);
// Blanks and line breaks are ignored; missing padding is accepted. nullopt for any other
// character outside the alphabet.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace tombaro
