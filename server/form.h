#pragma once
// The body of a form post (application/x-www-form-urlencoded): "name=value" pairs joined by "&",
// "+" standing for a blank and "%XX" for any byte.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tombaro::server {

using Form = std::map<std::string, std::string, std::less<>>;

// nullopt for a broken "%" sequence or a field named twice.
std::optional<Form> parseForm(std::string_view body);

}  // namespace tombaro::server
