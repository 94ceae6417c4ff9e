#pragma once
// The catalogue's fields, each read and checked as the protocol wants it. Every function throws a
// Refusal naming the field when the value breaks a rule; texts come back trimmed where the rule
// says so.

#include <cstdint>
#include <string>
#include <string_view>

#include "request_fields.h"

namespace tombaro::server {

inline constexpr int kNameMaxChars = 64;          // author names
inline constexpr int kScriptTitleMaxChars = 64;
inline constexpr int kSystemTitleMaxChars = 255;
inline constexpr int kDescriptionMaxChars = 4000;  // descriptions and rating notes
inline constexpr int kMailMaxChars = 254;
inline constexpr int kVersionMaxChars = 32;
inline constexpr int kLinkMaxChars = 2048;
inline constexpr std::size_t kScriptMaxBytes = 1 << 20;
inline constexpr std::int64_t kSystemMaxLines = 50'000;

// hwdid: 16..128 of letters, digits, "-", "{", "}".
std::string installationKey(const RequestFields& fields);
// appid: a GUID in braces ({XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}), returned in upper case.
std::string programId(const RequestFields& fields);
bool isProgramId(std::string_view text);
// appver: 1..32 characters on one line, shown raw.
std::string programVersion(const RequestFields& fields);
// An author's or rater's name (C-escaped): 1..64 characters on one line, shown raw; trimmed.
std::string authorName(const RequestFields& fields, std::string_view field);
// cl_mail (C-escaped): trimmed, 1..254 characters, one "@" with text on both sides, no blanks,
// shown raw.
std::string mailAddress(const RequestFields& fields);
// A title (C-escaped): trimmed, 1..maxChars characters on one line.
std::string entryTitle(const RequestFields& fields, std::string_view field, int maxChars);
// A description (C-escaped): minChars..4000 characters; tab, CR and LF allowed.
std::string description(const RequestFields& fields, std::string_view field, int minChars);
// rate_notes (C-escaped, may be left out): up to 4000 characters, tab, CR and LF allowed, shown raw.
std::string ratingNotes(const RequestFields& fields);
// scr_script (C-escaped): 1 byte to 1 MiB; tab, CR and LF allowed.
std::string scriptText(const RequestFields& fields);
// url (sent as it is): empty, or an http:// or https:// address without blanks; shown raw.
std::string webLink(const RequestFields& fields);
// clist: Base64 of the C-escaped combination text; exactly `csize` lines (a line break after the
// last line opens no line), each six distinct positions 1..nums. Returns the unescaped text.
std::string systemCombinations(const RequestFields& fields, int nums, std::int64_t csize);
// A C-escaped field the request carries but the catalogue does not keep (the list request's name
// and e-mail): its escapes must be sound when it is present.
void checkEscapes(const RequestFields& fields, std::string_view field);

// Text rules shared by the checks above, exposed for the tests.
enum class LineBreaks { Refused, Allowed };
enum class ShownRaw { No, Yes };  // a field written raw between tags may not hold < > "
void checkCharacters(std::string_view field, std::string_view text, LineBreaks breaks, ShownRaw raw);

}  // namespace tombaro::server
