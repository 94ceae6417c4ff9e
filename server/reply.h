#pragma once
// The text of a catalogue reply:
//   <result>
//   <row>
//   <tag>value</tag>
//   ...
//   </row>
//   </result>
// Fields are written in the order they are added, values as they are given: callers pass only
// numbers, Base64 and texts checked to hold no "<", ">" or double quote.

#include <cstdint>
#include <string>
#include <string_view>

namespace tombaro::server {

class Reply {
 public:
  Reply();
  void beginRow();
  void endRow();
  Reply& field(std::string_view tag, std::string_view value);
  Reply& field(std::string_view tag, std::int64_t value);
  Reply& base64Field(std::string_view tag, std::string_view bytes);
  // "yyyy-mm-dd hh:nn:ss" in UTC; an empty value for a time < 0 (none).
  Reply& timeField(std::string_view tag, std::int64_t unixTime);
  // The finished text (closes the result).
  std::string finish() &&;

  // A whole reply of one row with one field.
  static std::string single(std::string_view tag, std::string_view value);
  static std::string single(std::string_view tag, std::int64_t value);
  static std::string refusal(std::string_view text);

  void reserve(std::size_t bytes) { text_.reserve(bytes); }

 private:
  std::string text_;
};

// "yyyy-mm-dd hh:nn:ss" of a Unix time in UTC.
std::string formatUtc(std::int64_t unixTime);

}  // namespace tombaro::server
