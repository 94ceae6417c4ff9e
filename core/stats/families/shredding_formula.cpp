#include "stats/families/shredding_formula.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/game.h"

namespace tombaro::shredding {

const std::uint8_t kNoDraw[6] = {0, 0, 0, 0, 0, 0};

namespace {

using Op = CompiledFormula::Op;
using Step = CompiledFormula::Step;
using Piece = CompiledFormula::Piece;
using Source = CompiledFormula::Source;

constexpr int kNumbersPerVariableDraw = 6;
constexpr char kVariableLetters[kVariableDraws] = {'n', 'p', 't'};
constexpr int kMaxNesting = 100;  // parentheses and calls inside each other
constexpr int kMaxStack = 256;    // values the program holds at once
// A decimal of at most 15 digits is held exactly as an integer, and dividing it by an exact power
// of ten rounds once: the result is the nearest double to the decimal, as a text conversion gives.
constexpr int kExactDigits = 15;
constexpr std::size_t kMaxMergedChars = 128;  // longest number written next to variables
constexpr int kMaxValueDigits = 9;

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isIgnored(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 0x20 || u == 0x7F;
}
bool isVariableLetter(char c) {
  const char l = lowerAscii(c);
  return l == 'n' || l == 'p' || l == 't';
}

std::uint8_t numberAt(const FormulaInputs& in, int slot) {
  return in.draws[slot / kNumbersPerVariableDraw][slot % kNumbersPerVariableDraw];
}

// ---- writing the numbers in ----

// The formula's text while the numbers are written in: a character, or the place of a variable
// whose digits are not known yet (when the formula is compiled).
struct Cell {
  char ch = 0;
  std::int8_t slot = -1;  // -1: a character
};
using Cells = std::vector<Cell>;

bool isChar(const Cell& c) { return c.slot < 0; }

// With inputs each variable becomes its number's digits; without, a cell marking its slot.
Cells substitute(std::string_view formula, const FormulaInputs* inputs) {
  Cells cells;
  cells.reserve(formula.size());
  for (char c : formula) cells.push_back({c, -1});
  Cells out;
  for (int i = 1; i <= kNumbersPerVariableDraw; ++i)
    for (int draw = 0; draw < kVariableDraws; ++draw) {
      const int slot = draw * kNumbersPerVariableDraw + i - 1;
      out.clear();
      for (std::size_t j = 0; j < cells.size();) {
        const bool match = j + 1 < cells.size() && isChar(cells[j]) && isChar(cells[j + 1]) &&
                           lowerAscii(cells[j].ch) == kVariableLetters[draw] && cells[j + 1].ch == '0' + i;
        if (!match) {
          out.push_back(cells[j++]);
          continue;
        }
        if (inputs) {
          for (char c : std::to_string(numberAt(*inputs, slot))) out.push_back({c, -1});
        } else {
          out.push_back({0, static_cast<std::int8_t>(slot)});
        }
        j += 2;
      }
      cells.swap(out);
    }
  return cells;
}

// ---- numbers ----

double decimalFromMantissa(std::uint64_t mantissa, int fractionDigits) {
  return static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
}

// Digits with at most one point. Infinite when the number is out of the double's range.
double decimalValue(std::string_view chars) {
  std::uint64_t mantissa = 0;
  int digits = 0, fraction = 0;
  bool point = false;
  for (char c : chars) {
    if (c == '.') {
      point = true;
      continue;
    }
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    ++digits;
    if (point) ++fraction;
  }
  if (digits <= kExactDigits) return decimalFromMantissa(mantissa, fraction);
  double v = 0;
  const auto r = std::from_chars(chars.data(), chars.data() + chars.size(), v, std::chars_format::fixed);
  if (r.ec != std::errc{} || r.ptr != chars.data() + chars.size()) return HUGE_VAL;
  return v;
}

int decimalWidth(unsigned v) { return v >= 100 ? 3 : v >= 10 ? 2 : 1; }

// A number written next to variables, as the text with the numbers written in would read.
double mergedNumber(const Step& step, const std::vector<Piece>& pieces, const FormulaInputs& in) {
  static constexpr std::uint64_t kWidthScale[] = {1, 10, 100, 1000};
  const Piece* first = pieces.data() + step.first;
  const Piece* last = first + step.count;
  std::uint64_t mantissa = 0;
  int digits = 0, fraction = 0;
  bool point = false;
  for (const Piece* p = first; p != last; ++p) {
    if (p->slot < 0) {
      if (p->ch == '.') {
        point = true;
        continue;
      }
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(p->ch - '0');
      ++digits;
      if (point) ++fraction;
      continue;
    }
    const unsigned v = numberAt(in, p->slot);
    const int width = decimalWidth(v);
    mantissa = mantissa * kWidthScale[width] + v;
    digits += width;
    if (point) fraction += width;
  }
  if (digits <= kExactDigits) return decimalFromMantissa(mantissa, fraction);
  // Too long to hold exactly: convert the digits as the text has them.
  char text[kMaxMergedChars];
  std::size_t length = 0;
  for (const Piece* p = first; p != last; ++p) {
    if (p->slot < 0) {
      text[length++] = p->ch;
      continue;
    }
    const auto r = std::to_chars(text + length, text + kMaxMergedChars, static_cast<unsigned>(numberAt(in, p->slot)));
    length = static_cast<std::size_t>(r.ptr - text);
  }
  return decimalValue(std::string_view(text, length));
}

// ---- the value ----

// The first d decimal digits of the fractional part of |x|.
class DigitsRule {
 public:
  explicit DigitsRule(int digits)
      : scale_(kPowersOfTen[std::clamp(digits, 0, kMaxValueDigits)]), modulus_(static_cast<std::uint32_t>(scale_)) {}

  std::uint32_t of(double x) const {
    const double a = std::fabs(x);
    if (!(a < 0x1p52)) return 0;  // not finite, or too large to have a fraction
    // The fraction (the subtraction is exact) scaled to the kept digits, below 10^9.
    const double scaled = (a - static_cast<double>(static_cast<std::int64_t>(a))) * scale_;
    const auto below = static_cast<std::uint32_t>(scaled);
    // A result computed in binary carries an error of a few units of its last place (relative
    // 2^-52 each). When the scaled fraction lies that close under the next whole number, the
    // exact result most likely ended there: take the whole number instead of truncating below
    // it. The window, 2^-48 of the scaled result (16 to 32 units), covers the drift of a chain of
    // operations; it is kept under 1/100 of the last digit, so that a huge result with few
    // reliable decimals still truncates.
    const double window = std::min(a * scale_ * 0x1p-48, 0.01);
    const std::uint32_t whole = static_cast<double>(below) + 1.0 - scaled <= window ? below + 1 : below;
    return whole >= modulus_ ? whole - modulus_ : whole;  // a fraction just under 1 is a whole number
  }

 private:
  double scale_;
  std::uint32_t modulus_;
};

// ---- operations ----

enum class Fn : std::uint8_t {
  ArcTan, Cos, Sin, Tan, Abs, Exp, Ln, Log, Sqrt, Sqr, Int, Frac, Trunc, Round, ArcSin, ArcCos, Sign, Not
};

struct FunctionName {
  std::string_view name;
  Fn fn;
};
constexpr FunctionName kFunctions[] = {
    {"ARCTAN", Fn::ArcTan}, {"COS", Fn::Cos},     {"SIN", Fn::Sin},       {"TAN", Fn::Tan},   {"ABS", Fn::Abs},
    {"EXP", Fn::Exp},       {"LN", Fn::Ln},       {"LOG", Fn::Log},       {"SQRT", Fn::Sqrt}, {"SQR", Fn::Sqr},
    {"INT", Fn::Int},       {"FRAC", Fn::Frac},   {"TRUNC", Fn::Trunc},   {"ROUND", Fn::Round},
    {"ARCSIN", Fn::ArcSin}, {"ARCCOS", Fn::ArcCos}, {"SIGN", Fn::Sign},   {"NOT", Fn::Not},
};

// False when the function fails for x.
bool applyFunction(Fn fn, double x, double& r) {
  switch (fn) {
    case Fn::ArcTan: r = std::atan(x); break;
    case Fn::Cos: r = std::cos(x); break;
    case Fn::Sin: r = std::sin(x); break;
    case Fn::Tan: r = std::tan(x); break;
    case Fn::Abs: r = std::fabs(x); break;
    case Fn::Exp: r = std::exp(x); break;
    case Fn::Ln:
      if (!(x > 0)) return false;
      r = std::log(x);
      break;
    case Fn::Log:
      if (!(x > 0)) return false;
      r = std::log10(x);
      break;
    case Fn::Sqrt:
      if (x < 0) return false;
      r = std::sqrt(x);
      break;
    case Fn::Sqr: r = x * x; break;
    case Fn::Int:
    case Fn::Trunc: r = std::trunc(x); break;
    case Fn::Frac: r = x - std::trunc(x); break;
    case Fn::Round: r = std::round(x); break;
    case Fn::ArcSin:
      if (x < -1 || x > 1) return false;
      r = std::asin(x);
      break;
    case Fn::ArcCos:
      if (x < -1 || x > 1) return false;
      r = std::acos(x);
      break;
    case Fn::Sign: r = x > 0 ? 1 : x < 0 ? -1 : 0; break;
    case Fn::Not: r = x == 0 ? 1 : 0; break;
  }
  return std::isfinite(r);
}

bool isFiniteValue(double r) { return std::fabs(r) <= std::numeric_limits<double>::max(); }  // false for NaN

template <Op op>
inline double compute(double a, double b) {
  if constexpr (op == Op::Add) return a + b;
  else if constexpr (op == Op::Sub) return a - b;
  else if constexpr (op == Op::Mul) return a * b;
  else if constexpr (op == Op::Div) return a / b;
  else return std::pow(a, b);
}

// False when the operation failed: division by zero, an overflow, a power without a real value.
template <Op op>
inline bool succeeded(double b, double r) {
  if constexpr (op == Op::Div) return b != 0 && isFiniteValue(r);
  else return isFiniteValue(r);
}

template <Op op>
inline bool applyBinary(double a, double b, double& r) {
  if constexpr (op == Op::Div) {
    if (b == 0) return false;
  }
  r = compute<op>(a, b);
  return succeeded<op>(b, r);
}

double rightOperand(const Step& s, const double* stack, int& top, const FormulaInputs& in) {
  switch (s.source) {
    case Source::Variable: return in.draws[s.draw][s.index];
    case Source::Number: return s.number;
    default: return stack[--top];
  }
}

template <Op op>
bool binaryStep(const Step& s, double* stack, int& top, const FormulaInputs& in) {
  const double b = rightOperand(s, stack, top, in);
  return applyBinary<op>(stack[top - 1], b, stack[top - 1]);
}

std::optional<double> runProgram(const std::vector<Step>& program, const std::vector<Piece>& pieces,
                                 const FormulaInputs& in) {
  double stack[kMaxStack];
  int top = 0;
  for (const Step& s : program) {
    bool ok = true;
    switch (s.op) {
      case Op::Number: stack[top++] = s.number; break;
      case Op::Variable: stack[top++] = in.draws[s.draw][s.index]; break;
      case Op::Merged: stack[top++] = mergedNumber(s, pieces, in); break;
      case Op::Function: ok = applyFunction(static_cast<Fn>(s.function), stack[top - 1], stack[top - 1]); break;
      case Op::Add: ok = binaryStep<Op::Add>(s, stack, top, in); break;
      case Op::Sub: ok = binaryStep<Op::Sub>(s, stack, top, in); break;
      case Op::Mul: ok = binaryStep<Op::Mul>(s, stack, top, in); break;
      case Op::Div: ok = binaryStep<Op::Div>(s, stack, top, in); break;
      case Op::Pow: ok = binaryStep<Op::Pow>(s, stack, top, in); break;
    }
    if (!ok) return std::nullopt;
  }
  return stack[0];
}

// ---- many inputs that differ in n6 only ----
//
// Whether a step's values change with n6 is known from the program: those values are held per
// input in lanes, the others once on a stack of their own. Each step takes its operands from the
// top of the stack or lane stack its flags name, in the order of the program, so every input gets
// exactly the operations the single evaluation would do.

constexpr int kBatch = CompiledFormula::kBatch;
constexpr int kMaxBatchHeight = 32;
constexpr int kLastSlot = kNumbersPerVariableDraw - 1;  // n6
constexpr std::uint8_t kLeftVaries = 1, kRightVaries = 2;

// 0, 1, 2, ... 255 as doubles: the values n6 runs over.
constexpr int kNumberValues = 256;
constexpr auto kWholeNumbers = [] {
  std::array<double, kNumberValues> a{};
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<double>(i);
  return a;
}();

bool isLastNumber(const Step& s) { return s.draw == 0 && s.index == kLastSlot; }

bool readsLastNumber(const Step& s, const std::vector<Piece>& pieces) {
  switch (s.op) {
    case Op::Variable: return isLastNumber(s);
    case Op::Merged:
      return std::any_of(pieces.begin() + s.first, pieces.begin() + s.first + s.count,
                         [](const Piece& p) { return p.slot == kLastSlot; });
    case Op::Number:
    case Op::Function: return false;
    default: return s.source == Source::Variable && isLastNumber(s);
  }
}

// Sets the flags of every step.
void markVaryingSteps(std::vector<Step>& program, const std::vector<Piece>& pieces) {
  std::vector<bool> varies;
  for (Step& s : program) {
    switch (s.op) {
      case Op::Number:
      case Op::Variable:
      case Op::Merged:
        s.varies = readsLastNumber(s, pieces) ? kLeftVaries : 0;
        varies.push_back(s.varies != 0);
        break;
      case Op::Function: s.varies = varies.back() ? kLeftVaries : 0; break;
      default: {
        bool right = readsLastNumber(s, pieces);
        if (s.source == Source::Stack) {
          right = varies.back();
          varies.pop_back();
        }
        const bool left = varies.back();
        s.varies = static_cast<std::uint8_t>((left ? kLeftVaries : 0) | (right ? kRightVaries : 0));
        varies.back() = left || right;
      }
    }
  }
}

// One operation over the inputs, in place on the lane `a`, in a straight loop the compiler can
// vectorise.
//
// An operation fails exactly when its result is not finite (a division by zero gives an infinity
// or NaN). Such a value stays not finite through +, -, * and the left side of /, so it is enough
// to look at the final result and at the lanes that enter an operation that could hide it: the
// right side of / (x / infinity is 0), both sides of ^ (infinity ^ 0 is 1) and a function's
// argument. x - x is 0 for a finite x and NaN otherwise, so `bad` stays 0 while all is well.
// Values that are the same for every input are checked at once, as the single evaluation does.
enum class Shape { LaneValue, ValueLane, LaneLane, ValueOther };  // ValueOther: value op other into a

template <Op op, Shape shape>
void laneOp(double* a, const double* __restrict__ other, double value, double* __restrict__ bad, int count) {
  constexpr bool checkLeft = op == Op::Pow;
  constexpr bool checkRight = op == Op::Div || op == Op::Pow;
  for (int k = 0; k < count; ++k) {
    double x = value, y = value;
    if constexpr (shape == Shape::LaneValue) x = a[k];
    else if constexpr (shape == Shape::ValueLane) y = a[k];
    else if constexpr (shape == Shape::LaneLane) x = a[k], y = other[k];
    else y = other[k];
    if constexpr (checkLeft && (shape == Shape::LaneValue || shape == Shape::LaneLane)) bad[k] += x - x;
    if constexpr (checkRight && shape != Shape::LaneValue) bad[k] += y - y;
    a[k] = compute<op>(x, y);
  }
}

}  // namespace

struct CompiledFormula::Batch {
  Batch(const FormulaInputs& inputs, int first, int n) : in(inputs), firstLast(first), count(n) {
    std::fill(bad, bad + count, 0.0);
  }

  const FormulaInputs& in;
  int firstLast;
  int count;
  double bad[kBatch];                     // 0 while the input's evaluation succeeds, else NaN
  double values[kMaxBatchHeight];         // the values that do not change with n6
  double lanes[kMaxBatchHeight][kBatch];  // the others, one per input
  int top = 0;
  int laneTop = 0;

  // n6 of each input.
  const double* lasts() const { return kWholeNumbers.data() + firstLast; }
  void fillLasts(double* lane) const { std::copy(lasts(), lasts() + count, lane); }

  // The leaf's value per input.
  void leafLane(const Step& s, const std::vector<Piece>& pieces, double* lane) const {
    if (s.op != Op::Merged) {
      fillLasts(lane);
      return;
    }
    for (int k = 0; k < count; ++k) {
      std::uint8_t six[kNumbersPerVariableDraw];
      std::memcpy(six, in.draws[0], kNumbersPerVariableDraw);
      six[kLastSlot] = static_cast<std::uint8_t>(firstLast + k);
      lane[k] = mergedNumber(s, pieces, FormulaInputs{{six, in.draws[1], in.draws[2]}});
    }
  }

  // False when the formula fails for every input.
  bool function(const Step& s) {
    const Fn fn = static_cast<Fn>(s.function);
    if (!s.varies) return applyFunction(fn, values[top - 1], values[top - 1]);
    double* a = lanes[laneTop - 1];
    for (int k = 0; k < count; ++k) {
      double r = 0;
      if (!isFiniteValue(a[k]) || !applyFunction(fn, a[k], r)) bad[k] = std::numeric_limits<double>::quiet_NaN();
      a[k] = r;
    }
    return true;
  }

  // False when the formula fails for every input.
  template <Op op>
  bool binary(const Step& s) {
    // The right operand: one value, or a lane (n6 itself when it is folded into the step).
    const bool rightIsLast = s.source == Source::Variable && (s.varies & kRightVaries);
    double b = 0;
    if (s.source == Source::Number) b = s.number;
    else if (s.source == Source::Variable) b = in.draws[s.draw][s.index];
    else if (!(s.varies & kRightVaries)) b = values[--top];
    else --laneTop;  // the right lane stays where it is

    switch (s.varies) {
      case 0: return applyBinary<op>(values[top - 1], b, values[top - 1]);
      case kLeftVaries: laneOp<op, Shape::LaneValue>(lanes[laneTop - 1], nullptr, b, bad, count); return true;
      case kRightVaries: {
        const double a = values[--top];
        double* lane = lanes[laneTop++];  // the right lane becomes the result
        if (rightIsLast) laneOp<op, Shape::ValueOther>(lane, lasts(), a, bad, count);
        else laneOp<op, Shape::ValueLane>(lane, nullptr, a, bad, count);
        return true;
      }
      default: {
        const double* right = rightIsLast ? lasts() : lanes[laneTop];
        laneOp<op, Shape::LaneLane>(lanes[laneTop - 1], right, 0, bad, count);
        return true;
      }
    }
  }

  // False when the formula fails for every input.
  bool step(const Step& s, const std::vector<Piece>& pieces) {
    switch (s.op) {
      case Op::Number: values[top++] = s.number; return true;
      case Op::Variable:
      case Op::Merged:
        if (s.varies) leafLane(s, pieces, lanes[laneTop++]);
        else values[top++] = s.op == Op::Variable ? in.draws[s.draw][s.index] : mergedNumber(s, pieces, in);
        return true;
      case Op::Function: return function(s);
      case Op::Add: return binary<Op::Add>(s);
      case Op::Sub: return binary<Op::Sub>(s);
      case Op::Mul: return binary<Op::Mul>(s);
      case Op::Div: return binary<Op::Div>(s);
      case Op::Pow: return binary<Op::Pow>(s);
    }
    return false;
  }
};

namespace {

// ---- reading the text ----

enum class Tok { Number, Name, Plus, Minus, Times, Divide, Power, Open, Close, End, Bad };

struct Token {
  Tok kind = Tok::Bad;
  std::vector<Piece> number;  // Number: digits, point and variable slots
  std::string name;           // Name: upper case
};

// Blanks and control characters are skipped everywhere, also inside numbers and names. Reading
// stops at the first character that belongs to no token.
std::vector<Token> tokenize(const Cells& cells) {
  std::vector<Token> tokens;
  std::size_t j = 0;
  const std::size_t n = cells.size();
  auto ignored = [&](std::size_t k) { return isChar(cells[k]) && isIgnored(cells[k].ch); };
  for (;;) {
    while (j < n && ignored(j)) ++j;
    if (j == n) {
      tokens.push_back({Tok::End, {}, {}});
      return tokens;
    }
    const Cell& c = cells[j];
    Token t;
    if (!isChar(c) || isDigit(c.ch) || c.ch == '.') {
      t.kind = Tok::Number;
      int points = 0;
      bool digits = false;
      for (; j < n; ++j) {
        const Cell& d = cells[j];
        if (ignored(j)) continue;
        if (!isChar(d)) {
          t.number.push_back({0, d.slot});
          digits = true;
        } else if (isDigit(d.ch) || d.ch == '.') {
          t.number.push_back({d.ch, -1});
          if (d.ch == '.') ++points;
          else digits = true;
        } else {
          break;
        }
      }
      if (points > 1 || !digits) t.kind = Tok::Bad;
    } else if (isLetter(c.ch)) {
      t.kind = Tok::Name;
      for (; j < n && (ignored(j) || (isChar(cells[j]) && isLetter(cells[j].ch))); ++j)
        if (!ignored(j)) t.name.push_back(upperAscii(cells[j].ch));
    } else {
      switch (c.ch) {
        case '+': t.kind = Tok::Plus; break;
        case '-': t.kind = Tok::Minus; break;
        case '*': t.kind = Tok::Times; break;
        case '/': t.kind = Tok::Divide; break;
        case '^': t.kind = Tok::Power; break;
        case '(': t.kind = Tok::Open; break;
        case ')': t.kind = Tok::Close; break;
        default: t.kind = Tok::Bad; break;
      }
      ++j;
    }
    const bool bad = t.kind == Tok::Bad;
    tokens.push_back(std::move(t));
    if (bad) return tokens;
  }
}

enum class Compiled { Ok, Fails, NeedsText };

// Recursive descent over the tokens, writing the program in postfix order.
class Compiler {
 public:
  Compiler(const std::vector<Token>& tokens, std::vector<Step>& program, std::vector<Piece>& pieces)
      : tokens_(tokens), program_(program), pieces_(pieces) {}

  int maxHeight() const { return maxHeight_; }

  Compiled compile() {
    const bool ok = expression(0) && kind() == Tok::End && !tooDeep_;
    if (needsText_) return Compiled::NeedsText;
    return ok ? Compiled::Ok : Compiled::Fails;
  }

 private:
  Tok kind() const { return tokens_[pos_].kind; }
  bool accept(Tok k) {
    if (kind() != k) return false;
    ++pos_;
    return true;
  }

  bool expression(int depth) {
    if (depth > kMaxNesting) return false;
    if (kind() == Tok::Plus || kind() == Tok::Minus) {
      pushNumber(0);  // a leading sign reads as 0 followed by the operator
    } else if (!term(depth)) {
      return false;
    }
    while (kind() == Tok::Plus || kind() == Tok::Minus) {
      const Op op = kind() == Tok::Plus ? Op::Add : Op::Sub;
      ++pos_;
      if (!term(depth)) return false;
      binary(op);
    }
    return true;
  }

  bool term(int depth) {
    if (!factor(depth)) return false;
    while (kind() == Tok::Times || kind() == Tok::Divide || kind() == Tok::Power) {
      const Op op = kind() == Tok::Times ? Op::Mul : kind() == Tok::Divide ? Op::Div : Op::Pow;
      ++pos_;
      if (!factor(depth)) return false;
      binary(op);
    }
    return true;
  }

  bool factor(int depth) {
    const Token& t = tokens_[pos_];
    switch (t.kind) {
      case Tok::Number:
        ++pos_;
        return operand(t.number);
      case Tok::Open:
        ++pos_;
        return expression(depth + 1) && accept(Tok::Close);
      case Tok::Name: {
        const auto f = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                    [&](const FunctionName& fn) { return fn.name == t.name; });
        if (f == std::end(kFunctions)) return false;
        ++pos_;
        if (!accept(Tok::Open) || !expression(depth + 1) || !accept(Tok::Close)) return false;
        Step s{Op::Function};
        s.function = static_cast<std::uint8_t>(f->fn);
        program_.push_back(s);
        return true;
      }
      default: return false;
    }
  }

  bool operand(const std::vector<Piece>& number) {
    const bool hasSlot = std::any_of(number.begin(), number.end(), [](const Piece& p) { return p.slot >= 0; });
    if (!hasSlot) {
      std::string chars;
      for (const Piece& p : number) chars.push_back(p.ch);
      const double v = decimalValue(chars);
      if (!std::isfinite(v)) return false;
      pushNumber(v);
      return true;
    }
    if (number.size() == 1) {
      Step s{Op::Variable};
      s.draw = static_cast<std::uint8_t>(number[0].slot / kNumbersPerVariableDraw);
      s.index = static_cast<std::uint8_t>(number[0].slot % kNumbersPerVariableDraw);
      push(s);
      return true;
    }
    std::size_t longest = 0;
    for (const Piece& p : number) longest += p.slot >= 0 ? 3 : 1;
    if (longest > kMaxMergedChars) {
      needsText_ = true;
      return false;
    }
    Step s{Op::Merged};
    s.first = static_cast<std::uint32_t>(pieces_.size());
    s.count = static_cast<std::uint16_t>(number.size());
    pieces_.insert(pieces_.end(), number.begin(), number.end());
    push(s);
    return true;
  }

  void pushNumber(double v) {
    Step s{Op::Number};
    s.number = v;
    push(s);
  }
  void push(const Step& s) {
    program_.push_back(s);
    maxHeight_ = std::max(maxHeight_, ++height_);
    if (height_ > kMaxStack) tooDeep_ = true;
  }
  // A right operand that is a plain variable or number is folded into the operator's step.
  void binary(Op op) {
    --height_;
    Step& last = program_.back();
    if (last.op == Op::Variable || last.op == Op::Number) {
      last.source = last.op == Op::Variable ? Source::Variable : Source::Number;
      last.op = op;
      return;
    }
    program_.push_back(Step{op});
  }

  const std::vector<Token>& tokens_;
  std::vector<Step>& program_;
  std::vector<Piece>& pieces_;
  std::size_t pos_ = 0;
  int height_ = 0;
  int maxHeight_ = 0;
  bool tooDeep_ = false;
  bool needsText_ = false;
};

Compiled compileCells(const Cells& cells, std::vector<Step>& program, std::vector<Piece>& pieces,
                      int* height = nullptr) {
  const std::vector<Token> tokens = tokenize(cells);
  Compiler compiler(tokens, program, pieces);
  const Compiled result = compiler.compile();
  if (height) *height = compiler.maxHeight();
  return result;
}

}  // namespace

std::string substituteVariables(std::string_view formula, const FormulaInputs& inputs) {
  std::string text;
  for (const Cell& c : substitute(formula, &inputs)) text.push_back(c.ch);
  return text;
}

std::optional<double> evaluateText(std::string_view formula, const FormulaInputs& inputs) {
  std::vector<Step> program;
  std::vector<Piece> pieces;
  if (compileCells(substitute(formula, &inputs), program, pieces) != Compiled::Ok) return std::nullopt;
  return runProgram(program, pieces, inputs);
}

std::uint32_t shreddedDigits(double x, int digits) { return DigitsRule(digits).of(x); }

CompiledFormula::CompiledFormula(std::string_view formula) : text_(formula) {
  const Cells cells = substitute(formula, nullptr);
  for (std::size_t j = 0; j + 1 < cells.size(); ++j)
    if (isChar(cells[j]) && isVariableLetter(cells[j].ch) && !isChar(cells[j + 1])) {
      // The inserted digits may form a variable with the letter ("nn1" with n1 = 3 reads n3).
      asText_ = readsPrevious_ = true;
      return;
    }
  switch (compileCells(cells, program_, pieces_, &height_)) {
    case Compiled::Ok: valid_ = true; break;
    case Compiled::Fails: valid_ = false; break;
    case Compiled::NeedsText: asText_ = true; break;
  }
  if (!valid_) {
    program_.clear();
    pieces_.clear();
  }
  markVaryingSteps(program_, pieces_);
  readsPrevious_ = asText_;
  for (const Step& s : program_)
    if ((s.op == Op::Variable || s.source == Source::Variable) && s.draw > 0) readsPrevious_ = true;
  for (const Piece& p : pieces_)
    if (p.slot >= kNumbersPerVariableDraw) readsPrevious_ = true;
}

std::optional<double> CompiledFormula::evaluate(const FormulaInputs& inputs) const {
  if (asText_) return evaluateText(text_, inputs);
  if (!valid_) return std::nullopt;
  return runProgram(program_, pieces_, inputs);
}

bool CompiledFormula::batchable(int firstLast, int count) const {
  return !asText_ && height_ <= kMaxBatchHeight && count >= 0 && count <= kBatch && firstLast >= 0 &&
         firstLast + count <= kNumberValues;
}

bool CompiledFormula::runBatch(Batch& batch) const {
  if (!valid_) return false;
  for (const Step& s : program_)
    if (!batch.step(s, pieces_)) return false;
  return true;
}

bool CompiledFormula::evaluateFollowingLast(const FormulaInputs& inputs, int firstLast, int count, double* results,
                                            bool* ok) const {
  if (!batchable(firstLast, count)) return false;
  Batch batch(inputs, firstLast, count);
  const bool all = runBatch(batch);
  for (int k = 0; k < count; ++k) {
    results[k] = !all ? 0 : batch.laneTop > 0 ? batch.lanes[0][k] : batch.values[0];
    ok[k] = all && batch.bad[k] == 0 && isFiniteValue(results[k]);
  }
  return true;
}

bool CompiledFormula::valuesFollowingLast(const FormulaInputs& inputs, int firstLast, int count, int digits,
                                          std::uint32_t* values) const {
  if (!batchable(firstLast, count)) return false;
  Batch batch(inputs, firstLast, count);
  if (!runBatch(batch)) {
    std::fill(values, values + count, 0);
    return true;
  }
  const DigitsRule rule(digits);
  if (batch.laneTop == 0) {
    std::fill(values, values + count, rule.of(batch.values[0]));
    return true;
  }
  // The digits of a result that is not finite are 0, as for a failure.
  for (int k = 0; k < count; ++k) values[k] = batch.bad[k] == 0 ? rule.of(batch.lanes[0][k]) : 0;
  return true;
}

// ---- candidates in lexicographic order ----

CandidateValues::CandidateValues(const CompiledFormula& formula, int digits) : formula_(formula), digits_(digits) {}

void CandidateValues::setPrevious(const std::uint8_t* p, const std::uint8_t* t) {
  if (std::memcmp(p_, p, sizeof(p_)) == 0 && std::memcmp(t_, t, sizeof(t_)) == 0) return;
  std::memcpy(p_, p, sizeof(p_));
  std::memcpy(t_, t, sizeof(t_));
  seen_ = false;
  keptFrom_ = 1;
  keptTo_ = 0;
}

std::uint32_t CandidateValues::value(const std::uint8_t* six) {
  const int last = six[kLastSlot];
  std::uint32_t firstFour;
  std::memcpy(&firstFour, six, sizeof(firstFour));
  if (seen_ && firstFour == firstFour_ && six[4] == fifth_) {
    repeated_ = true;
    if (last >= keptFrom_ && last <= keptTo_) return values_[static_cast<std::size_t>(last)];
    return keep(six);
  }
  // A new group: when the group before had only one candidate, this one may well be alone too.
  firstFour_ = firstFour;
  fifth_ = six[4];
  seen_ = true;
  keptFrom_ = 1;
  keptTo_ = 0;
  const bool expectMore = repeated_;
  repeated_ = false;
  return expectMore ? keep(six) : formula_.value(FormulaInputs{{six, p_, t_}}, digits_);
}

std::uint32_t CandidateValues::keep(const std::uint8_t* six) {
  const FormulaInputs inputs{{six, p_, t_}};
  const int last = six[kLastSlot];
  // Up to 49 while the numbers are in range.
  const int end = last <= kHighestNumber ? kHighestNumber + 1 : kLastNumbers;
  const int count = std::min(CompiledFormula::kBatch, end - last);
  if (!formula_.valuesFollowingLast(inputs, last, count, digits_, values_.data() + last))
    return formula_.value(inputs, digits_);
  keptFrom_ = last;
  keptTo_ = last + count - 1;
  return values_[static_cast<std::size_t>(last)];
}

}  // namespace tombaro::shredding
