/*
 * Reads named values from a parsed form. raw fetches a value or refuses the missing field, and
 * integer and escaped build on raw, each with its own refusals.
 */
#include "request_fields.h"

#include <charconv>

#include "refusal.h"
#include "util/c_escape.h"
#include "base/text.h"

namespace tombaro::server {

const std::string& RequestFields::raw(std::string_view name) const {
  const auto it = form_.find(name);
  if (it == form_.end()) throw Refusal(refusals::missingField(name));
  return it->second;
}

std::int64_t RequestFields::integer(std::string_view name, std::int64_t min, std::int64_t max) const {
  const std::string& text = raw(name);
  const char* first = text.data();
  const char* last = first + text.size();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole text must be a number in min..max, so "12x", "", " 5", "+5" and values overflowing
  // int64 are refused.
  if (error != std::errc() || end != last || value < min || value > max) throw Refusal(refusals::badValue(name));
  return value;
}

std::string RequestFields::escaped(std::string_view name) const {
  auto text = cUnescape(raw(name));
  if (!text) throw Refusal(refusals::badEscape(name));
  if (!isValidUtf8(*text)) throw Refusal(refusals::notUtf8(name));
  return std::move(*text);
}

std::string RequestFields::escapedOrEmpty(std::string_view name) const {
  // An absent field gives an empty text, and a present one gets every check.
  return has(name) ? escaped(name) : std::string();
}

}  // namespace tombaro::server
