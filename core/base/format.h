#pragma once
// Delphi-style text formatting, the form every text of the string table uses:
//   %[index:][-][width][.precision]type    with type d u x e f g n m s, and %% for "%".
// Integers: precision is the minimum number of digits ("%.3d" of 5 is "005").
// Floats: precision is the number of decimals for f and n (default 2), significant digits for
// e and g (default 15); the decimal separator is the current number format's.
// Strings: precision is the maximum number of characters. "*" takes width or precision from the
// argument list. "%1:s" picks the argument by index; following unindexed ones continue after it.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tombaro {

// Decimal and thousands separators used when numbers are shown to the user.
struct NumberFormat {
  char decimalSeparator = '.';
  std::string thousandSeparator = " ";
};
const NumberFormat& numberFormat();
void setNumberFormat(const NumberFormat& format);
// Takes the separators from the process's locale settings (LC_NUMERIC, LANG).
NumberFormat systemNumberFormat();

class FmtArg {
 public:
  enum class Kind { Int, Float, Text };
  FmtArg(int v) : kind_(Kind::Int), i_(v) {}
  FmtArg(unsigned v) : kind_(Kind::Int), i_(v) {}
  FmtArg(long v) : kind_(Kind::Int), i_(v) {}
  FmtArg(unsigned long v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  FmtArg(long long v) : kind_(Kind::Int), i_(v) {}
  FmtArg(unsigned long long v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  FmtArg(double v) : kind_(Kind::Float), f_(v) {}
  FmtArg(long double v) : kind_(Kind::Float), f_(v) {}
  FmtArg(const char* v) : kind_(Kind::Text), s_(v) {}
  FmtArg(const std::string& v) : kind_(Kind::Text), s_(v) {}
  FmtArg(std::string_view v) : kind_(Kind::Text), s_(v) {}

  Kind kind() const { return kind_; }
  std::int64_t asInt() const { return i_; }
  long double asFloat() const { return f_; }
  std::string_view asText() const { return s_; }

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  long double f_ = 0;
  std::string_view s_;
};

// Throws ConvertError when the format and the arguments do not fit together.
std::string formatText(std::string_view format, std::initializer_list<FmtArg> args);

template <class... A>
std::string fmt(std::string_view format, const A&... args) {
  return formatText(format, {FmtArg(args)...});
}

// Fixed notation with `decimals` decimals, rounded to nearest with ties to even on the exact
// binary value; `separator` is the decimal point.
std::string formatFixed(long double value, int decimals, char separator = '.');
// The shortest decimal text that reads back as the same double, with "." and no exponent for
// ordinary magnitudes ("0.5", "12", "-3.25").
std::string formatShortest(double value);
// The shortest decimal that reads back as the same double, never in exponent form.
std::string formatShortestFixed(double value);
// Inserts the thousands separator into the integer part of a plain number text.
std::string groupThousands(std::string_view number, std::string_view separator, char decimalSeparator);

}  // namespace tombaro
