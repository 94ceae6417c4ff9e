#pragma once
// The C escapes of the catalogue protocol. A text field travels with each of these characters
// written as a backslash and one character:
//   bytes 0..6 -> \0..\6,  7..13 -> \a \b \t \n \v \f \r,  27 -> \e,
//   " ' ? \    -> \" \' \? \\ .
// Every other byte (UTF-8 sequences included) travels as it is.

#include <optional>
#include <string>
#include <string_view>

namespace tombaro {

std::string cEscape(std::string_view text);
// Undoes cEscape. nullopt for a backslash followed by any other character, or a backslash at
// the end of the text.
std::optional<std::string> cUnescape(std::string_view text);

}  // namespace tombaro
