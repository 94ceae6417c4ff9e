#pragma once
// The combination text of a wheel system: one combination per line, six positions per line, words
// separated by any of blank * + , - . / : ; = \ _ | ~ (a run of them counts as one).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace tombaro {

// Six positions in line order.
using SystemLine = std::array<std::uint8_t, 6>;

// The lines of a text split at CR LF, LF or CR; a line break after the last line opens no line.
std::vector<std::string_view> systemTextLines(std::string_view text);
// The words of a line.
std::vector<std::string_view> systemLineWords(std::string_view line);
// The lines that are not blank (only they carry combinations).
int systemLineCount(std::string_view text);

// The first six words of every line that is not blank, read as positions. Throws Error with the
// bad-line text (its number among all lines) when they are not six distinct numbers 1..k.
std::vector<SystemLine> readSystemLines(std::string_view text, int k);

// Every line's positions replaced by the numbers at those places (position p: numbers[p - 1]);
// positions must lie in 1..numbers.size().
TCombsArray mapSystemLines(std::span<const SystemLine> lines, std::span<const std::uint8_t> numbers);

// The text as the system dialog leaves it: every line of exactly six words rewritten as its six
// numbers "%.2d" joined by blanks (a word that is not a number reads 0), every other line removed;
// K = largest - smallest + 1 (0 when no line is left); lines joined by "\n".
struct NormalisedSystem {
  std::string text;
  int nums = 0;
  int lines = 0;
};
NormalisedSystem normaliseSystemText(std::string_view text);

// The lines of a text, blank ones left out, each ended by CR LF: the form a system is sent in.
std::string systemTextForSending(std::string_view text);

}  // namespace tombaro
