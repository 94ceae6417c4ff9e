/*
 * Checks the shredding formula language: variable substitution, operators and functions, failure
 * handling, and the decimal digits a result is cut down to. evaluateText works on the substituted
 * text and CompiledFormula must agree with it bit for bit; value turns a result into its first d
 * decimals as shreddedDigits does, with 0 on failure. Batch calls run n6 over consecutive values
 * and CandidateValues keeps values across candidates in lexicographic order; both are compared
 * with single evaluations, also on thousands of random formulas.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "stats/families/shredding_formula.h"

using namespace tombaro::shredding;

namespace {

// Three groups of six numbers read as n, p and t; inputs() hands out pointers to these arrays, so
// the Numbers must outlive the FormulaInputs built from it.
struct Numbers {
  std::uint8_t n[6] = {0, 0, 0, 0, 0, 0};
  std::uint8_t p[6] = {0, 0, 0, 0, 0, 0};
  std::uint8_t t[6] = {0, 0, 0, 0, 0, 0};
  FormulaInputs inputs() const { return FormulaInputs{{n, p, t}}; }
};

Numbers sample() {
  Numbers v;
  // For the default formula these give (3+11+20)/(25+31+45) = 34/101.
  const std::uint8_t n[6] = {3, 11, 20, 25, 31, 45};
  const std::uint8_t p[6] = {2, 7, 14, 33, 40, 48};
  const std::uint8_t t[6] = {1, 5, 9, 16, 27, 49};
  std::copy(n, n + 6, v.n);
  std::copy(p, p + 6, v.p);
  std::copy(t, t + 6, v.t);
  return v;
}

// Both ways must agree, bit for bit; the result of the text way is returned.
std::optional<double> eval(const std::string& formula, const Numbers& v = sample()) {
  // Comparing bits also tells 0 from -0 and demands the same rounding, which EXPECT_DOUBLE_EQ
  // would let through.
  const std::optional<double> text = evaluateText(formula, v.inputs());
  const std::optional<double> compiled = CompiledFormula(formula).evaluate(v.inputs());
  EXPECT_EQ(text.has_value(), compiled.has_value()) << formula;
  if (text && compiled) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*text), std::bit_cast<std::uint64_t>(*compiled)) << formula;
  }
  return text;
}

}  // namespace

TEST(ShreddingFormula, ExampleOfTheDefaultFormula) {
  const Numbers v = sample();  // 3, 11, 20, 25, 31, 45: 34/101 = 0.3366..
  const CompiledFormula f("(n1+n2+n3)/(n4+n5+n6)");
  // 34/101 = 0.336633.., and the digits are cut, not rounded: 3 decimals give 336, not 337.
  EXPECT_EQ(f.value(v.inputs(), 2), 33u);
  EXPECT_EQ(f.value(v.inputs(), 3), 336u);
  EXPECT_EQ(f.value(v.inputs(), 1), 3u);
  // The formula uses only n variables and no substitution can form a new one, so both flags are
  // expected false.
  EXPECT_FALSE(f.readsPreviousDraws());
  EXPECT_FALSE(f.evaluatedAsText());
}

TEST(ShreddingFormula, Substitution) {
  const Numbers v = sample();
  // Variable names match in either case, so N2 and T1 are replaced like n1.
  EXPECT_EQ(substituteVariables("(n1+N2)/p6-T1", v.inputs()), "(3+11)/48-1");
  // Merges with neighbouring digits and points, as text does.
  EXPECT_EQ(substituteVariables("n12+2n1+n1.5+n1n2", v.inputs()), "32+23+3.5+311");
  // n7 and "n 1" are no variables; the inserted digits form a new one when a letter precedes them.
  EXPECT_EQ(substituteVariables("n7+n 1", v.inputs()), "n7+n 1");
  // w starts at all zeros, so every variable but n1 and n3 becomes 0.
  Numbers w;
  w.n[0] = 3;
  w.n[2] = 40;
  EXPECT_EQ(substituteVariables("nn1", w.inputs()), "40");  // n1 -> 3, then n3 -> 40
  w.n[0] = 1;
  EXPECT_EQ(substituteVariables("nn1", w.inputs()), "n1");  // inserted text is not read again
  EXPECT_EQ(substituteVariables("pn1", w.inputs()), "0");   // n1 -> 1 forms p1, replaced next -> 0
}

TEST(ShreddingFormula, OperatorsFunctionsAndOrder) {
  // Through eval both ways must reach each value; the cases fix precedence, left-to-right grouping
  // of equal operators (2^3^2 is 64, 2*3^2 is 36), unary minus as 0 minus the rest, halves rounded
  // away from zero, int cutting toward zero and log in base 10.
  struct Case {
    const char* formula;
    double expected;
  } cases[] = {
      {"1+2", 3},
      {"5-7", -2},
      {"6*7", 42},
      {"7/2", 3.5},
      {"2^10", 1024},
      {"2^0.5", std::sqrt(2.0)},
      {"2+3*4", 14},         // * above +
      {"2+3^2", 11},         // ^ above +
      {"2*3^2", 36},         // * and ^ share a level: left to right
      {"2^3^2", 64},
      {"12/3*2", 8},
      {"10-4-3", 3},
      {"10-(4-3)", 9},
      {"-3+5", 2},           // 0-3+5
      {"-2^2", -4},          // 0-(2^2)
      {"+7", 7},
      {"(-3)^2", 9},
      {"abs(-4)", 4},
      {"2*(3+4)", 14},
      {" ( n1 + n2 ) \t", 14},
      {"1 2+0", 12},        // blanks are ignored even inside numbers
      {"N1*p1-T1", 5},
      {"n12", 32},          // variables merge with digits and points
      {"2n1", 23},
      {"n1.5", 3.5},
      {"n1n2", 311},
      {".5+3.", 3.5},
      {"ARCTAN(1)", std::atan(1.0)},
      {"cos(0)", 1},
      {"sin(1)", std::sin(1.0)},
      {"tan(1)", std::tan(1.0)},
      {"ABS(n1-n2)", 8},
      {"exp(1)", std::exp(1.0)},
      {"ln(exp(2))", std::log(std::exp(2.0))},
      {"log(1000)", 3},
      {"sqrt(n6+4)", 7},
      {"sqr(n1)", 9},
      {"int(-2.7)", -2},
      {"frac(-2.75)", -0.75},
      {"trunc(2.7)", 2},
      {"round(2.5)", 3},
      {"round(-2.5)", -3},
      {"round(2.4)", 2},
      {"arcsin(1)", std::asin(1.0)},
      {"arccos(0)", std::acos(0.0)},
      {"sign(-5)", -1},
      {"sign(0)", 0},
      {"sign(n1)", 1},
      {"not(0)", 1},
      {"not(n1)", 0},
      {"SqRt(SQR(-3))", 3},
      {"sqrt(-0)", 0},
      {"0^0", 1},
  };
  for (const auto& c : cases) {
    const auto r = eval(c.formula);
    ASSERT_TRUE(r.has_value()) << c.formula;
    EXPECT_DOUBLE_EQ(*r, c.expected) << c.formula;
  }
}

// Both ways reject each text, and value turns any failure into 0, the same number a whole result
// such as 7 gives, so 0 alone does not mark a failure.
TEST(ShreddingFormula, EveryFailureGivesZero) {
  const char* failures[] = {
      "",             "   ",         "n1/(n2-n2)",  "1/0",          "0/0",        "ln(0)",       "ln(-1)",
      "log(-5)",      "sqrt(-1)",    "arcsin(2)",   "arccos(-1.5)", "(1+2",       "1+2)",        "((1)",
      "1+",           "*2",          "2*-3",        "1++2",         "()",         "foo(1)",      "sin 1",
      "sin(1",        "sin()",       "n7",          "x1",           "n 1",        "1.2.3",       ".",
      "2,5",          "1%2",         "exp(1000)",   "10^400",       "(-8)^(1/3)", "0^-1",        "n1 n1 ~",
      "1e5",          "абв",         "3(1)",        "(1)(2)",       "sin(1)2",
  };
  const Numbers v = sample();
  for (const char* f : failures) {
    EXPECT_FALSE(eval(f).has_value()) << f;
    EXPECT_EQ(CompiledFormula(f).value(v.inputs(), 3), 0u) << f;
  }
  // An unbalanced bracket makes the formula fail whatever the inputs.
  EXPECT_TRUE(CompiledFormula("(1+2").alwaysFails());
  // Too deep a nesting fails rather than exhausting the stack.
  EXPECT_FALSE(eval(std::string(5000, '(') + "1" + std::string(5000, ')')).has_value());
}

TEST(ShreddingFormula, LettersBeforeAVariableAreReadThroughTheText) {
  Numbers v;
  v.n[0] = 3;
  v.n[2] = 40;
  // Substitution can form a new variable from a letter and inserted digits, so this formula can
  // only be evaluated on its text.
  const CompiledFormula f("nn1+1");
  EXPECT_TRUE(f.evaluatedAsText());
  EXPECT_EQ(f.evaluate(v.inputs()), 41.0);  // n1 -> 3 forms n3 -> 40
  v.n[0] = 7;
  EXPECT_FALSE(f.evaluate(v.inputs()).has_value());  // n7 is no variable
}

TEST(ShreddingFormula, ValueDigits) {
  struct Case {
    const char* formula;
    int digits;
    std::uint32_t expected;
  } cases[] = {
      {"34/101", 2, 33},     {"34/101", 3, 336},  {"29/100", 2, 29},      {"0.29", 2, 29},
      {"57/100", 2, 57},     {"0.7+0.1", 1, 8},   {"0.1+0.2", 1, 3},      {"1/3", 1, 3},
      {"2/4", 1, 5},         {"3/3", 1, 0},       {"(3-10)/8", 2, 87},    {"-0.875", 3, 875},
      {"12.5", 2, 50},       {"0.999", 2, 99},    {"0.995", 2, 99},       {"1/3*3", 2, 0},
      {"123456.29", 2, 29},  {"0.12345", 5, 12345}, {"0.000012", 5, 1},   {"7", 3, 0},
      {"1/7", 9, 142857142}, {"0.125", 2, 12},
  };
  for (const auto& c : cases) {
    // Some cases show the digits are not a plain cut of the stored double: 0.29 and 0.7+0.1 are
    // stored just below 0.29 and 0.8 yet give 29 and 8; sign and whole part are dropped, so
    // (3-10)/8 = -0.875 gives 87.
    EXPECT_EQ(CompiledFormula(c.formula).value(sample().inputs(), c.digits), c.expected) << c.formula << " " << c.digits;
  }
  // Every value with exactly d decimals, as a division would compute it, keeps its digits.
  for (int d = 1; d <= 5; ++d) {
    const double scale = std::pow(10.0, d);
    // Every k is tried up to three decimals; beyond that each 37th keeps the loop short.
    const std::uint32_t step = d <= 3 ? 1 : 37;
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(scale); k += step)
      for (double whole : {0.0, 1.0, 47.0, 300.0}) {
        // x comes from a division, so it carries the rounding a formula's division would.
        const double x = (whole * scale + k) / scale;
        ASSERT_EQ(shreddedDigits(x, d), k) << d << " " << k << " " << whole;
        ASSERT_EQ(shreddedDigits(-x, d), k) << d << " " << k << " " << whole;
      }
  }
  EXPECT_EQ(shreddedDigits(NAN, 2), 0u);
  EXPECT_EQ(shreddedDigits(1e300, 2), 0u);
}

namespace {

// Random formulas built from the language's pieces, with variables next to digits, points,
// letters and blanks, and now and then a broken piece.
std::string randomFormula(std::mt19937& rng, int depth = 0) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  static const char* kFunctions[] = {"arctan", "COS",  "Sin", "tan",   "abs",   "exp",    "LN",     "log",  "sqrt",
                                     "sqr",    "int",  "frac", "trunc", "round", "arcsin", "arccos", "sign", "not"};
  static const char* kOps[] = {"+", "-", "*", "/", "^", " + ", "-", "*"};
  auto variable = [&] {
    std::string v(1, "nptNPT"[pick(6)]);
    // One time in ten the digit runs 1..9, producing the invalid names n7..n9.
    v += static_cast<char>('1' + pick(pick(10) == 0 ? 9 : 6));  // now and then n7..n9
    return v;
  };
  auto operand = [&]() -> std::string {
    // Past depth 3 only the first four cases, none of which recurses, can be chosen, so every
    // formula ends.
    switch (pick(depth > 3 ? 4 : 7)) {
      case 0: return variable();
      case 1: return std::to_string(pick(100));
      case 2: {  // merged with digits or a point
        const char* forms[] = {"%v%d", "%d%v", "%v.%d", "%d.%v", "%v%v", "%v %d", "%v.%v", ".%v"};
        std::string f = forms[pick(8)], out;
        for (std::size_t i = 0; i < f.size(); ++i) {
          // Every % in the forms is followed by a letter, so reading f[i + 1] stays in range.
          if (f[i] == '%' && f[i + 1] == 'v') out += variable(), ++i;
          else if (f[i] == '%' && f[i + 1] == 'd') out += std::to_string(pick(20)), ++i;
          else out += f[i];
        }
        return out;
      }
      case 3: return variable();
      case 4: return "(" + randomFormula(rng, depth + 1) + ")";
      case 5: return std::string(kFunctions[pick(18)]) + "(" + randomFormula(rng, depth + 1) + ")";
      default: return std::string(pick(2) ? "" : "-") + "(" + randomFormula(rng, depth + 1) + ")";
    }
  };
  std::string f;
  if (pick(5) == 0) f += pick(2) ? "-" : "+";
  f += operand();
  const int terms = pick(4);
  for (int i = 0; i < terms; ++i) f += std::string(kOps[pick(8)]) + operand();
  // One formula in 40 gets a stray character and one in 60 a letter n, which can land before a
  // variable and force the text way.
  if (pick(40) == 0) f.insert(static_cast<std::size_t>(pick(static_cast<int>(f.size()) + 1)), 1, "()+.x,n"[pick(7)]);
  if (pick(60) == 0) f.insert(static_cast<std::size_t>(pick(static_cast<int>(f.size()) + 1)), "n");  // letter before a variable
  return f;
}

}  // namespace

TEST(ShreddingFormula, CompiledFormAgreesWithTextOnRandomFormulas) {
  // A fixed seed gives the same formulas and inputs on every run, so a failure can be repeated.
  std::mt19937 rng(20240611);
  int evaluations = 0, succeeded = 0, asText = 0, batched = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string formula = randomFormula(rng);
    const CompiledFormula compiled(formula);
    asText += compiled.evaluatedAsText() ? 1 : 0;
    for (int k = 0; k < 6; ++k) {
      Numbers v;
      for (int j = 0; j < 6; ++j) {
        v.n[j] = static_cast<std::uint8_t>(1 + rng() % 49);
        // k = 0 leaves p and t at 0 and k = 1 leaves t at 0; k = 5 puts one n between 100 and 255.
        v.p[j] = static_cast<std::uint8_t>(k == 0 ? 0 : 1 + rng() % 49);  // a missing draw now and then
        v.t[j] = static_cast<std::uint8_t>(k <= 1 ? 0 : 1 + rng() % 49);
      }
      if (k == 5) v.n[rng() % 6] = static_cast<std::uint8_t>(100 + rng() % 156);  // three-digit numbers
      const auto text = evaluateText(formula, v.inputs());
      const auto fast = compiled.evaluate(v.inputs());
      ++evaluations;
      ASSERT_EQ(text.has_value(), fast.has_value()) << formula << " / " << substituteVariables(formula, v.inputs());
      if (text) {
        ++succeeded;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*text), std::bit_cast<std::uint64_t>(*fast)) << formula;
        // value must equal shreddedDigits of the text result at every width from 1 to 5 decimals.
        for (int d = 1; d <= 5; ++d) ASSERT_EQ(shreddedDigits(*text, d), compiled.value(v.inputs(), d));
      }
      // The same inputs with n6 running over several values at once.
      if (k % 3 != 0) continue;
      const int first = static_cast<int>(rng() % 120);
      const int count = 1 + static_cast<int>(rng() % CompiledFormula::kBatch);
      double results[CompiledFormula::kBatch];
      bool ok[CompiledFormula::kBatch];
      std::uint32_t values[CompiledFormula::kBatch];
      // evaluateFollowingLast may decline, and then the batch is skipped; once it accepts,
      // valuesFollowingLast must accept too.
      if (!compiled.evaluateFollowingLast(v.inputs(), first, count, results, ok)) continue;
      ASSERT_TRUE(compiled.valuesFollowingLast(v.inputs(), first, count, 3, values));
      ++batched;
      for (int j = 0; j < count; ++j) {
        Numbers w = v;
        // Slot j is checked against an evaluation with n6 set to first + j.
        w.n[5] = static_cast<std::uint8_t>(first + j);
        const auto one = evaluateText(formula, w.inputs());
        ASSERT_EQ(one.has_value(), ok[j]) << formula << " / " << substituteVariables(formula, w.inputs());
        if (one) {
          ASSERT_EQ(std::bit_cast<std::uint64_t>(*one), std::bit_cast<std::uint64_t>(results[j])) << formula;
        }
        ASSERT_EQ(values[j], compiled.value(w.inputs(), 3)) << formula;
      }
    }
  }
  // These bounds make the random sample reach the batch path, both outcomes and the text way often
  // enough to mean something.
  EXPECT_GT(batched, evaluations / 4);
  // The sample must exercise both outcomes and the text fallback.
  EXPECT_GT(succeeded, evaluations / 4);
  EXPECT_LT(succeeded, evaluations);
  EXPECT_GT(asText, 0);
}

TEST(ShreddingFormula, CandidatesInLexicographicOrderKeepTheirValues) {
  // Every candidate with the first five numbers 3 11 20 25 31, then a jump, then back: each value
  // must equal the formula's own value for that candidate.
  for (const char* formula : {"(n1+n2+n3)/(n4+n5+n6)", "n6.n1/(p1+7)", "sqrt(n6-40)/n5", "1/(n6-45)"}) {
    const CompiledFormula f(formula);
    // Built for 3 decimals; the previous draws must be set before values are asked for.
    CandidateValues values(f, 3);
    const std::uint8_t p[6] = {4, 8, 15, 16, 23, 42}, t[6] = {1, 2, 3, 4, 5, 6};
    values.setPrevious(p, t);
    std::vector<std::vector<std::uint8_t>> candidates;
    // n6 runs 32..49 with the first five fixed, then n5 jumps to 32 and falls back to 31, so kept
    // values must not leak across the change.
    for (int last = 32; last <= 49; ++last) candidates.push_back({3, 11, 20, 25, 31, static_cast<std::uint8_t>(last)});
    candidates.push_back({3, 11, 20, 25, 32, 40});
    candidates.push_back({3, 11, 20, 25, 31, 33});
    candidates.push_back({3, 11, 20, 25, 31, 34});
    for (const auto& six : candidates) {
      const FormulaInputs in{{six.data(), p, t}};
      ASSERT_EQ(values.value(six.data()), f.value(in, 3)) << formula << " " << int(six[4]) << " " << int(six[5]);
    }
    // Other draws before the candidates: the kept values are forgotten.
    const std::uint8_t q[6] = {9, 9, 9, 9, 9, 9};
    values.setPrevious(q, t);
    const std::uint8_t six[6] = {3, 11, 20, 25, 31, 34};
    // After setPrevious with other draws the same candidate must give the value for q, not the one
    // kept for p.
    EXPECT_EQ(values.value(six), f.value(FormulaInputs{{six, q, t}}, 3)) << formula;
  }
}

TEST(ShreddingFormula, ValuesForRunningLastNumbersFailOneByOne) {
  // Within one run of n6 some inputs fail and some do not, also where a later step would hide the
  // failure (x / infinity is 0, ARCTAN of infinity is finite).
  const char* formulas[] = {"1/exp(n6*20)", "arctan(exp(n6*20))", "0*exp(n6*20)", "exp(n6*20)^0", "sqrt(n6-40)",
                            "ln(n6-45)",    "1/(n6-40)",          "n1/(n6-40)+n6", "(n6-40)^(-1)", "n6.5/(n6-41)",
                            "1/(1/(n6-40))", "sign(exp(n6*20))",  "exp(n6*20)-exp(n6*20)", "1^exp(n6*20)",
                            "(exp(n6*20)*n6)^(n6-n6)"};
  // In 1/exp(n6*20), exp overflows once n6*20 passes about 709.78, so n6 = 30..35 succeed and
  // 36..49 fail; sqrt(n6-40) fails for 30..39 and 1/(n6-40) only at 40.
  const Numbers v = sample();
  for (const char* formula : formulas) {
    const CompiledFormula f(formula);
    double results[20];
    bool ok[20];
    std::uint32_t values[20];
    // n6 runs 30..49, and both batch calls must accept every formula here.
    ASSERT_TRUE(f.evaluateFollowingLast(v.inputs(), 30, 20, results, ok)) << formula;
    ASSERT_TRUE(f.valuesFollowingLast(v.inputs(), 30, 20, 4, values)) << formula;
    int failures = 0;
    for (int k = 0; k < 20; ++k) {
      Numbers w = v;
      w.n[5] = static_cast<std::uint8_t>(30 + k);
      const auto one = f.evaluate(w.inputs());
      ASSERT_EQ(ok[k], one.has_value()) << formula << " n6=" << 30 + k;
      if (one) {
        EXPECT_EQ(results[k], *one) << formula;
      }
      EXPECT_EQ(values[k], f.value(w.inputs(), 4)) << formula;
      failures += ok[k] ? 0 : 1;
    }
    // Each formula must both fail and succeed within the run, so every batch tested is mixed.
    EXPECT_GT(failures, 0) << formula;
    EXPECT_LT(failures, 20) << formula;
  }
}
