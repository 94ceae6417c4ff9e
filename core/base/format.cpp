/*
 * Implements the Delphi-style formatter declared in base/format.h. formatText walks the format
 * once; for each specifier it reads the optional index, '-', width and precision, takes the next
 * FmtArg and builds the piece. Integers are formatted here, floats go to formatFixed,
 * formatGeneral or the exponent path, and each piece is then padded by UTF-8 character count. The
 * separators come from one process-wide NumberFormat held in a function-local static, which
 * setNumberFormat replaces and formatText reads at each call. formatFixed tries an exact 128-bit
 * integer rounding before falling back to std::to_chars.
 */
#include "base/format.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "base/error.h"
#include "base/text.h"

namespace tombaro {

namespace {
// A function-local static, so the default NumberFormat exists from the first call on, whatever the
// order of static initialisation; every caller shares this one object.
NumberFormat& currentFormat() {
  static NumberFormat f;
  return f;
}

[[noreturn]] void invalid(std::string_view format) {
  throw ConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// A negative precision asks to_chars for the shortest round-trip text. Any error from to_chars,
// such as a text longer than the 512-byte buffer, yields "0".
std::string toChars(long double value, std::chars_format form, int precision) {
  char buf[512];
  const auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, value, form)
                               : std::to_chars(buf, buf + sizeof buf, value, form, precision);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

// Every '.' is replaced. The number texts passed here hold at most one point, since the exponent
// part has none.
std::string withSeparator(std::string s, char separator) {
  if (separator != '.')
    for (char& c : s)
      if (c == '.') c = separator;
  return s;
}

// Delphi's "E+ddd" exponent form of std's "e+dd".
std::string delphiExponent(std::string s) {
  // Expects to_chars scientific output, which always has a sign and at least two digits after 'e'.
  // Example: "1.5e+07" gives mantissa "1.5", sign '+', digits "07", padded to "1.5E+007".
  const auto e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  const char sign = s[e + 1];
  std::string digits = s.substr(e + 2);
  while (digits.size() < 3) digits.insert(0, "0");
  return mantissa + "E" + sign + digits;
}

// A precision outside 1..18 becomes 15. The exponent is cut to its significant digits and padded
// back to at least two, so "1e+100" stays "1E+100" and "2.5e-07" becomes "2.5E-07".
std::string formatGeneral(long double v, int precision, char separator) {
  if (v == 0) return "0";
  if (precision <= 0 || precision > 18) precision = 15;
  std::string s = toChars(v, std::chars_format::general, precision);
  // std's general form keeps no trailing zeros, like Delphi's; only the exponent differs.
  const auto e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    const char sign = s[e + 1];
    std::string digits = s.substr(e + 2);
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    while (digits.size() < 2) digits.insert(0, "0");
    s = mant + "E" + sign + digits;
  }
  return withSeparator(s, separator);
}
}  // namespace

const NumberFormat& numberFormat() { return currentFormat(); }
void setNumberFormat(const NumberFormat& format) { currentFormat() = format; }

// Like POSIX, the first non-empty of LC_ALL, LC_NUMERIC and LANG wins. Only its first two letters
// are compared, lowercased: "de_DE.UTF-8" gives "de", so a comma and a no-break space. An unset
// variable or "C" keeps '.' and the default " ".
NumberFormat systemNumberFormat() {
  NumberFormat f;
  const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::string locale;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    if (v && *v) {
      locale = v;
      break;
    }
  }
  // Languages that write a decimal comma and group thousands with a blank.
  static const char* commaLanguages[] = {"ru", "uk", "be", "kk", "de", "fr", "es", "it", "pl",
                                         "cs", "sk", "bg", "sr", "hr", "sl", "lt", "lv", "et",
                                         "fi", "sv", "nb", "nn", "da", "pt", "nl", "tr", "el",
                                         "ro", "hu", "id"};
  // substr clamps, so an empty or one-letter locale gives a short string that matches no language.
  const std::string lang = toLowerAscii(locale.substr(0, 2));
  for (const char* c : commaLanguages)
    if (lang == c) {
      f.decimalSeparator = ',';
      f.thousandSeparator = "\xC2\xA0";  // no-break space
      break;
    }
  return f;
}

namespace {
// The fixed form of a finite value below 2^63 in magnitude, digit for digit what std::to_chars
// gives (the exact binary value rounded to `decimals` decimals, ties to even) but without going
// through printf: value = m * 2^-shift with a 64-bit m, so value * 10^decimals is the 128-bit
// m * 10^decimals shifted right. nullopt when the value or the type does not fit that.
std::optional<std::string> exactFixed(long double value, int decimals) {
  // Only a long double with a 64-bit significand (x87 extended) can hold m exactly; other types
  // fall back to to_chars.
  if constexpr (std::numeric_limits<long double>::digits != 64) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1), or 0
  if (exponent > 63) return std::nullopt;
  using u128 = unsigned __int128;
  // The fraction is in [0.5, 1), so scaling it by 2^64 gives the whole significand as an integer,
  // and value = m * 2^(exponent-64). Example: 2.5 gives fraction 0.625, exponent 2, m = 2^63 +
  // 2^61.
  const std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  u128 scaled = m;
  for (int i = 0; i < decimals; ++i) scaled *= 10;  // below 2^124 for up to 18 decimals
  const int shift = 64 - exponent;                  // at least 1
  u128 q = 0;
  // A u128 shift by 128 or more is undefined, hence the guard. Tracing 2.5 with 0 decimals: shift
  // 62, q = 2, rest = 2^61 = half, q is even, so the result is "2".
  if (shift < 128) {
    q = scaled >> shift;
    // rest holds the bits shifted out. The result rounds up when rest is above half, and at
    // exactly half only when q is odd.
    const u128 rest = scaled - (q << shift);
    const u128 half = u128{1} << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }  // else the value is far below half a unit of the last decimal
  char digits[48];
  int n = 0;
  // Digits are stored least significant first. The padding below makes at least decimals+1 digits,
  // so q = 5 with 2 decimals reads "0.05".
  do {
    digits[n++] = static_cast<char>('0' + static_cast<int>(q % 10));
    q /= 10;
  } while (q != 0);
  while (n <= decimals) digits[n++] = '0';
  std::string s;
  s.reserve(static_cast<std::size_t>(n) + 2);
  if (std::signbit(value)) s.push_back('-');
  for (int i = n - 1; i >= 0; --i) {
    s.push_back(digits[i]);
    // The point goes right after the digit at index `decimals`, which leaves exactly `decimals`
    // digits behind it.
    if (i == decimals && decimals > 0) s.push_back('.');
  }
  return s;
}
}  // namespace

// The clamp to 0..18 keeps scaled within u128 in exactFixed. NaN, infinities, magnitudes from 2^63
// up and other long double formats take the to_chars path.
std::string formatFixed(long double value, int decimals, char separator) {
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  const std::optional<std::string> exact = exactFixed(value, decimals);
  std::string s = exact ? *exact : toChars(value, std::chars_format::fixed, decimals);
  // "-0.00" reads better as "0.00", as the user sees it everywhere else.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return withSeparator(s, separator);
}

// Without a precision to_chars gives the shortest round-trip digits. Fixed form is used for 1e-5
// <= |value| < 1e17; outside that range the general form may use an exponent, as in "1e+20".
std::string formatShortest(double value) {
  if (value == 0) return "0";
  const double a = std::fabs(value);
  char buf[64];
  const auto form = (a >= 1e-5 && a < 1e17) ? std::chars_format::fixed : std::chars_format::general;
  const auto r = std::to_chars(buf, buf + sizeof buf, value, form);
  return std::string(buf, r.ptr);
}

std::string formatShortestFixed(double value) {
  // NaN and infinities become "0", like zero.
  if (value == 0 || !std::isfinite(value)) return "0";
  char buf[400];  // 309 integer digits at most, 327 decimals
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

// Only the digits between an optional leading '-' and the first decimalSeparator (or the end) are
// grouped. A separator goes before every full group of three counted from the right. Example:
// "-1234567.89" with " " gives "-1 234 567.89". decimalSeparator must be the one already in the
// text.
std::string groupThousands(std::string_view number, std::string_view separator, char decimalSeparator) {
  std::size_t start = (!number.empty() && number[0] == '-') ? 1 : 0;
  std::size_t end = number.find(decimalSeparator);
  if (end == std::string_view::npos) end = number.size();
  std::string out(number.substr(0, start));
  const std::size_t digits = end - start;
  for (std::size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) out += separator;
    out += number[start + i];
  }
  out += number.substr(end);
  return out;
}

std::string formatText(std::string_view format, std::initializer_list<FmtArg> args) {
  const FmtArg* argv = args.begin();
  const std::size_t argc = args.size();
  // Index of the argument the next specifier takes; an "n:" prefix moves it, and later unindexed
  // specifiers continue from there.
  std::size_t next = 0;
  std::string out;
  out.reserve(format.size() + 16);
  const NumberFormat& nf = currentFormat();

  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c != '%') {
      out.push_back(c);
      ++i;
      continue;
    }
    ++i;
    // A lone '%' at the end of the format is invalid.
    if (i >= format.size()) invalid(format);
    if (format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    // '*' consumes an Int argument at `next`, before the value argument. Otherwise it reads
    // digits; with none, target keeps its -1 and the result is false.
    auto readNumber = [&](int& target) -> bool {
      if (i < format.size() && format[i] == '*') {
        if (next >= argc || argv[next].kind() != FmtArg::Kind::Int) invalid(format);
        target = static_cast<int>(argv[next++].asInt());
        ++i;
        return true;
      }
      bool any = false;
      int v = 0;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        v = v * 10 + (format[i] - '0');
        ++i;
        any = true;
      }
      if (any) target = v;
      return any;
    };
    // index
    {
      // Digits count as an index only when ':' follows them; otherwise i is rewound so the same
      // digits are read again as the width. Example: "%1:s" sets next = 1, while "%5d" rewinds and
      // gives width 5.
      const std::size_t save = i;
      std::size_t index = 0;
      bool any = false;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        index = index * 10 + static_cast<std::size_t>(format[i] - '0');
        ++i;
        any = true;
      }
      if (any && i < format.size() && format[i] == ':') {
        next = index;
        ++i;
      } else {
        i = save;
      }
    }
    bool left = false;
    if (i < format.size() && format[i] == '-') {
      left = true;
      ++i;
    }
    int width = -1, precision = -1;
    readNumber(width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      // "." with no digits after it means precision 0.
      precision = 0;
      readNumber(precision);
    }
    if (i >= format.size()) invalid(format);
    const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    ++i;
    // This is also where an out-of-range "n:" index is caught.
    if (next >= argc) invalid(format);
    const FmtArg& arg = argv[next++];
    std::string piece;
    switch (type) {
      case 'd':
      case 'u': {
        if (arg.kind() != FmtArg::Kind::Int) invalid(format);
        std::int64_t v = arg.asInt();
        // 'u' of a negative value reinterprets its low 32 bits: -1 prints 4294967295.
        if (type == 'u' && v < 0) v = static_cast<std::int64_t>(static_cast<std::uint32_t>(v));
        const bool negative = v < 0;
        // 0ULL - v gives the magnitude of INT64_MIN without signed overflow. The zero padding goes
        // after the sign: "%.3d" of -5 is "-005".
        const unsigned long long magnitude =
            negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        std::string digits = std::to_string(magnitude);
        while (precision > 0 && static_cast<int>(digits.size()) < precision) digits.insert(0, "0");
        piece = (negative ? "-" : "") + digits;
        break;
      }
      case 'x': {
        if (arg.kind() != FmtArg::Kind::Int) invalid(format);
        char buf[32];
        // A negative value prints as its 64-bit two's complement in uppercase: -1 gives
        // "FFFFFFFFFFFFFFFF".
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(arg.asInt()), 16);
        std::string digits = toUpperAscii(std::string(buf, r.ptr));
        while (precision > 0 && static_cast<int>(digits.size()) < precision) digits.insert(0, "0");
        piece = digits;
        break;
      }
      case 'f':
      case 'n':
      case 'm':
      case 'e':
      case 'g': {
        long double v;
        // Only Float arguments are accepted; an integer passed to %f is invalid.
        if (arg.kind() == FmtArg::Kind::Float) v = arg.asFloat();
        else invalid(format);
        if (type == 'f' || type == 'n' || type == 'm') {
          // f, n and m default to 2 decimals; n and m also group thousands, and m is formatted
          // exactly like n.
          piece = formatFixed(v, precision < 0 ? 2 : precision, nf.decimalSeparator);
          if (type != 'f') piece = groupThousands(piece, nf.thousandSeparator, nf.decimalSeparator);
        } else if (type == 'e') {
          // to_chars scientific precision counts the digits after the point, hence digits - 1.
          // Example: "%.3e" of 1234.5 gives "1.23e+03", then "1.23E+003".
          const int digits = (precision < 0 || precision > 18) ? 15 : (precision == 0 ? 1 : precision);
          piece = withSeparator(delphiExponent(toChars(v, std::chars_format::scientific, digits - 1)),
                                nf.decimalSeparator);
        } else {
          piece = formatGeneral(v, precision, nf.decimalSeparator);
        }
        break;
      }
      case 's': {
        if (arg.kind() != FmtArg::Kind::Text) invalid(format);
        piece = std::string(arg.asText());
        if (precision >= 0) piece = utf8Left(piece, static_cast<std::size_t>(precision));
        break;
      }
      default:
        invalid(format);
    }
    // Width counts UTF-8 characters rather than bytes, so Cyrillic text pads correctly. Width only
    // pads and never truncates.
    const std::size_t len = utf8Length(piece);
    if (width > 0 && len < static_cast<std::size_t>(width)) {
      const std::string pad(static_cast<std::size_t>(width) - len, ' ');
      piece = left ? piece + pad : pad + piece;
    }
    out += piece;
  }
  return out;
}

}  // namespace tombaro
