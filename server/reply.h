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

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace tombaro::server {

class Reply {
 public:
  // `reserveBytes`: room made at once for the text to come.
  explicit Reply(std::size_t reserveBytes = 0);
  void beginRow();
  void endRow();
  Reply& field(std::string_view tag, std::string_view value);
  Reply& field(std::string_view tag, std::int64_t value);
  Reply& base64Field(std::string_view tag, std::string_view bytes);
  // "yyyy-mm-dd hh:nn:ss" in UTC; an empty value for a time < 0 (none).
  Reply& timeField(std::string_view tag, std::int64_t unixTime);
  // The finished text (closes the result).
  std::string finish() &&;

  // A whole reply of one row with one field (a text or a number).
  template <class Value>
  static std::string single(std::string_view tag, const Value& value) {
    Reply r;
    r.beginRow();
    r.field(tag, value);
    r.endRow();
    return std::move(r).finish();
  }
  static std::string refusal(std::string_view text);

 private:
  std::string text_;
};

// The length of the last reply of one kind of list. A list is about as long as the one before:
// reserving that much (and a little more) spares a long reply the copies and page faults of a
// growing text.
class ReplySizeHint {
 public:
  std::size_t bytes() const { return last_.load(std::memory_order_relaxed) / 8 * 9; }
  void remember(std::size_t bytes) { last_.store(bytes, std::memory_order_relaxed); }

 private:
  std::atomic<std::size_t> last_{0};
};

// "yyyy-mm-dd hh:nn:ss" of a Unix time in UTC.
std::string formatUtc(std::int64_t unixTime);

}  // namespace tombaro::server
