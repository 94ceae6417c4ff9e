#pragma once
// The formula language of the shredding methods and the value they keep.
//
// A formula reads the six numbers of three draws: n1..n6 (the draw being valued), p1..p6 (the draw
// before it) and t1..t6 (two draws before). The numbers are written into the text first: for
// i = 1..6 in turn, every "n<i>", then every "p<i>", then every "t<i>" (letters in any case) is
// replaced, left to right, by the number's decimal text; text just inserted is not looked at again
// by the same replacement. So a variable next to digits or a point merges with them ("n1.5" with
// n1 = 3 reads 3.5, "n1n2" with 3 and 7 reads 37).
//
// The text is then evaluated: blanks and control characters are ignored, letters may be in any
// case; "+" and "-" form the lower level, "*", "/" and "^" (power) the higher one, each level from
// left to right ("2*3^2" is 36, "2^3^2" is 64); parentheses group; an expression that begins with
// "+" or "-" reads as 0 followed by that operator (at the start of the formula, after "(" and in a
// function's argument); operands are decimal numbers with "." as the point and NAME(expression)
// calls. Every failure (syntax, an unknown name, division by zero, a logarithm, root, ARCSIN or
// ARCCOS outside its domain, an overflow) makes the whole formula fail.
//
// Functions (angles in radians): ARCTAN, COS, SIN, TAN, ABS, EXP, LN (natural), LOG (base 10),
// SQRT, SQR (square), INT and TRUNC (toward zero), FRAC (x - INT(x)), ROUND (to the nearest
// integer, halves away from zero), ARCSIN, ARCCOS, SIGN (-1, 0 or 1), NOT (1 for 0, else 0).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tombaro::shredding {

inline constexpr int kVariableDraws = 3;  // n, p, t

// The numbers the variables stand for: six for each of n, p and t.
struct FormulaInputs {
  const std::uint8_t* draws[kVariableDraws];
};

// The six zeros of a draw that does not exist.
extern const std::uint8_t kNoDraw[6];

// The formula's text with the numbers written in.
std::string substituteVariables(std::string_view formula, const FormulaInputs& inputs);

// Writes the numbers in and evaluates the resulting text; nullopt when evaluation fails.
std::optional<double> evaluateText(std::string_view formula, const FormulaInputs& inputs);

// The method's value of a result: the first `digits` decimal digits of the fractional part of |x|.
// A result that lies within a few units of the last binary place of a value with at most `digits`
// decimals is taken as that value, so 29/100 (held as 0.28999999999999998) gives 29 with 2 digits.
std::uint32_t shreddedDigits(double x, int digits);

// A formula parsed once for evaluation over many draws and combinations. Its results are
// identical, bit for bit, to evaluateText on the same numbers. A formula in which a variable
// directly follows one of the letters n, p, t (so that the inserted digits could form a new
// variable), or that writes a variable into a number of more than 128 characters, is evaluated
// through its text each time.
class CompiledFormula {
 public:
  explicit CompiledFormula(std::string_view formula);

  std::optional<double> evaluate(const FormulaInputs& inputs) const;
  // The value of the inputs: shreddedDigits of the result, 0 when evaluation fails.
  std::uint32_t value(const FormulaInputs& inputs, int digits) const {
    const std::optional<double> x = evaluate(inputs);
    return x ? shreddedDigits(*x, digits) : 0;
  }

  // Evaluation of inputs that differ only in n6, which runs over firstLast, firstLast + 1, ...
  // (count <= kBatch of them, all below 256): results[k] and ok[k] are what evaluate gives with
  // n6 = firstLast + k, and values[k] what value gives. Parts that do not depend on n6 are computed
  // once. False, with nothing written, for a formula that is read through its text or needs too
  // deep a stack.
  static constexpr int kBatch = 48;
  bool evaluateFollowingLast(const FormulaInputs& inputs, int firstLast, int count, double* results, bool* ok) const;
  bool valuesFollowingLast(const FormulaInputs& inputs, int firstLast, int count, int digits,
                           std::uint32_t* values) const;

  // True when the result may depend on the p or t numbers.
  bool readsPreviousDraws() const { return readsPrevious_; }
  // True when the formula is evaluated through its text (see above).
  bool evaluatedAsText() const { return asText_; }
  // True when the formula fails for every input (a syntax error, for instance).
  bool alwaysFails() const { return !asText_ && !valid_; }

  // One step of the compiled program (a stack machine). The right operand of an operator may be
  // taken straight from a variable or a number instead of the stack.
  enum class Op : std::uint8_t { Number, Variable, Merged, Add, Sub, Mul, Div, Pow, Function };
  enum class Source : std::uint8_t { Stack, Variable, Number };
  struct Step {
    Op op;
    Source source = Source::Stack;  // operators: the right operand
    std::uint8_t draw = 0;          // Variable: 0 n, 1 p, 2 t
    std::uint8_t index = 0;         // Variable: 0..5
    std::uint8_t function = 0;      // Function
    std::uint8_t varies = 0;        // with n6 running: bit 0 the (left) operand, bit 1 the right one
    std::uint16_t count = 0;        // Merged: number of pieces
    std::uint32_t first = 0;        // Merged: first piece
    double number = 0;              // Number
  };
  // A piece of a number written next to variables: a digit, the point, or a variable's slot.
  struct Piece {
    char ch = 0;            // '0'..'9' or '.', when slot < 0
    std::int8_t slot = -1;  // draw * 6 + index
  };

 private:
  struct Batch;
  bool batchable(int firstLast, int count) const;
  bool runBatch(Batch& batch) const;  // false when the formula fails for every input

  std::string text_;
  std::vector<Step> program_;
  std::vector<Piece> pieces_;
  int height_ = 0;  // values the program holds at most
  bool valid_ = false;
  bool asText_ = false;
  bool readsPrevious_ = false;
};

// The values of a formula for candidate combinations (six ascending numbers) that all follow the
// same two draws: none for the prefetch pass, the latest draws of the stretch for a filter. Such
// passes walk the combinations in lexicographic order, mostly in groups with the same first five
// numbers: once a group has a second candidate (or the group before had one), the values for the
// following last numbers are computed together and kept. The values are exactly
// CompiledFormula::value. The object keeps working state: one per thread.
class CandidateValues {
 public:
  CandidateValues(const CompiledFormula& formula, int digits);
  // The draws before the candidates (six numbers each); a change forgets the kept values.
  void setPrevious(const std::uint8_t* p, const std::uint8_t* t);
  std::uint32_t value(const std::uint8_t* six);

 private:
  static constexpr int kLastNumbers = 256;

  // Values the last numbers from six[5] on together; returns the one of six.
  std::uint32_t keep(const std::uint8_t* six);

  const CompiledFormula& formula_;
  int digits_;
  std::uint8_t p_[6] = {0, 0, 0, 0, 0, 0};
  std::uint8_t t_[6] = {0, 0, 0, 0, 0, 0};
  std::uint32_t firstFour_ = 0;  // the first five numbers of the last candidate (its group)
  std::uint8_t fifth_ = 0;
  bool seen_ = false;            // firstFour_ and fifth_ hold a group
  bool repeated_ = false;  // the last candidate's group has had more than one candidate
  int keptFrom_ = 1;     // values_ holds the values for last numbers keptFrom_..keptTo_
  int keptTo_ = 0;
  std::array<std::uint32_t, kLastNumbers> values_{};
};

}  // namespace tombaro::shredding
