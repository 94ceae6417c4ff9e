#pragma once
// Marker-pair text extraction: the one way the program takes web pages and catalogue replies
// apart. A caller names a literal opening and closing marker; the text between them comes back
// trimmed and unquoted. No markup parser is involved.
//
// The operations work on bytes. Markers match with the Latin letters a-z folded to upper case;
// every other byte must match exactly. Program text is UTF-8 in memory; UTF-8 never places a byte
// below 0x80 inside a multi-byte character, so ASCII markers, ASCII case folding, trimming of
// blanks and control characters and the quote handling below behave the same on UTF-8 as on an
// 8-bit code page, and Cyrillic markers match exactly (never case-folded).

#include <string>
#include <string_view>

namespace tombaro {

// What a missing closing marker means.
enum class MissingClose {
  Strict = 0,   // an error (Error with the "pair not found" text)
  Lenient = 1,  // an empty result; the consuming form leaves the text as it was
  ToEnd = 2,    // the content runs to the end of the text
};

// The content between the first `openMarker` and the first `closeMarker` after it. An absent
// opening marker gives "" in every mode. An empty closing marker means "to the end of the text".
std::string extractBetween(std::string_view text, std::string_view openMarker, std::string_view closeMarker,
                           MissingClose mode = MissingClose::Strict);

// Like extractBetween; when the content was found it also removes from the front of `text`
// everything up to and including the closing marker (all of it when the content ran to the end).
std::string extractBetweenAndConsume(std::string& text, std::string_view openMarker, std::string_view closeMarker,
                                     MissingClose mode = MissingClose::Strict);

// The content between one occurrence of `marker` and the next; `text` is left starting at that
// next occurrence (empty when there is none). An absent marker gives "" and leaves `text` alone.
std::string extractToNextMarker(std::string& text, std::string_view marker);

// extractBetween with the outer pair, then extractBetween of that result with the inner pair.
std::string extractNested(std::string_view text, std::string_view outerOpen, std::string_view outerClose,
                          std::string_view innerOpen, std::string_view innerClose,
                          MissingClose mode = MissingClose::Strict);

// The clean-up of every extracted value: trimmed; when it is enclosed in double quotes these are
// removed, every doubled quote inside becomes one and a lone quote is dropped.
std::string unquote(std::string_view s);

// Blanks and control characters (bytes up to 0x20) removed from both ends.
std::string_view trimControls(std::string_view s);

// Position of `marker` in `text` at or after `from`, folding a-z only; npos when absent or when the
// marker is empty.
std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from = 0);

}  // namespace tombaro
