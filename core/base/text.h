#pragma once
// Small text helpers on UTF-8 strings (case folding is ASCII-only unless said otherwise).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tombaro {

std::string_view trimView(std::string_view s);
std::string trim(std::string_view s);
std::string toUpperAscii(std::string_view s);
std::string toLowerAscii(std::string_view s);
bool iequalsAscii(std::string_view a, std::string_view b);
bool startsWithI(std::string_view s, std::string_view prefix);

// Case-insensitive equality that also folds Cyrillic letters (for INI keys and series names).
std::string toUpperUtf8(std::string_view s);
bool iequalsUtf8(std::string_view a, std::string_view b);

// Splits at any of the separator characters; empty words are kept.
std::vector<std::string> split(std::string_view s, std::string_view separators);
// The words of a text as fields are found in it: runs of the separator count as one, a word is a
// non-empty run between separators, trimmed. At most `limit` words.
std::vector<std::string_view> trimmedWords(std::string_view s, char separator,
                                           std::size_t limit = static_cast<std::size_t>(-1));
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string replaceAll(std::string s, std::string_view from, std::string_view to);

// Integer text as the program reads it everywhere: optional leading blanks, a sign, decimal
// digits, or hexadecimal after "$" or "0x"; nothing may follow. Out-of-range fails.
std::optional<std::int64_t> parseInt64(std::string_view s);
std::optional<std::int32_t> parseInt(std::string_view s);
std::int32_t parseIntOr(std::string_view s, std::int32_t fallback);

// Floating-point text: blanks around it are ignored; either "." or "," is the decimal point;
// an exponent is allowed. Nothing else may follow.
std::optional<long double> parseFloat(std::string_view s);

// Cuts text that arrives in pieces into lines: a line ends at LF, CR or CR LF and is passed without
// its end, with its 1-based number. Lines longer than `maxLength` bytes are passed over (their
// numbers still count), so a text without line ends never grows a line without bound.
class LineSplitter {
 public:
  using Visit = std::function<void(std::string_view line, std::size_t number)>;
  LineSplitter(std::size_t maxLength, Visit visit) : maxLength_(maxLength), visit_(std::move(visit)) {}
  void feed(std::string_view piece);
  // The last line, when the text does not end with a line end.
  void finish();

 private:
  void endLine();
  std::size_t maxLength_;
  Visit visit_;
  std::string line_;
  bool tooLong_ = false;
  bool afterCr_ = false;  // the LF of a CR LF pair ends nothing
  std::size_t number_ = 0;
};
// The lines of a whole text.
void forEachLine(std::string_view text, std::size_t maxLength, const LineSplitter::Visit& visit);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool isValidUtf8(std::string_view s);
// Number of code points of a UTF-8 string.
std::size_t utf8Length(std::string_view s);
// The first n code points of a UTF-8 string.
std::string utf8Left(std::string_view s, std::size_t n);

}  // namespace tombaro
