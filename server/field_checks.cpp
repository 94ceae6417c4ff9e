/*
 * Reads request fields and checks each against its rule, returning the value in the form the
 * catalogue keeps or throwing a Refusal that names the field. Texts pass checkCharacters before
 * trimming and are measured afterwards in UTF-8 characters. Fields later written raw into replies
 * also refuse markup characters. The combination list adds Base64 decoding, line splitting and a
 * shape check per line.
 */
#include "field_checks.h"

#include <vector>

#include "refusal.h"
#include "util/base64.h"
#include "util/c_escape.h"
#include "base/text.h"

namespace tombaro::server {

namespace {

bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Counts UTF-8 characters, not bytes, so a two-byte Cyrillic letter counts once; both bounds are
// inclusive.
void checkLength(std::string_view field, std::string_view text, int minChars, int maxChars) {
  const std::size_t n = utf8Length(text);
  if (n < static_cast<std::size_t>(minChars) || n > static_cast<std::size_t>(maxChars)) {
    throw Refusal(refusals::badLength(field, minChars, maxChars));
  }
}

// A one-line text: checked, trimmed, of minChars..maxChars characters.
std::string singleLine(std::string_view field, const std::string& value, int minChars, int maxChars, ShownRaw raw) {
  // Characters are checked before trimming, so a tab or line break at either end is refused rather
  // than trimmed away; the length is taken after trimming, so "  ab  " counts 2.
  checkCharacters(field, value, LineBreaks::Refused, raw);
  std::string text = trim(value);
  checkLength(field, text, minChars, maxChars);
  return text;
}

// The lines of a text split at CR LF, LF or CR; a break after the last line opens no line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // A CR directly followed by LF is one break. Example: "a\r\n\nb" gives "a", "", "b"; "\n" gives
  // one empty line and "" gives none.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Six distinct positions 1..nums separated by the word separators of system files.
bool isSystemLine(std::string_view line, int nums) {
  static constexpr std::string_view kSeparators = " *+,-./:;=\\_|~";
  bool used[50] = {};
  int words = 0;
  std::size_t start = 0;
  // Runs one past the end so that the end of the line closes the last word like a separator.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && kSeparators.find(line[i]) == std::string_view::npos) continue;
    const std::string_view word = line.substr(start, i - start);
    start = i + 1;
    // A leading, trailing or doubled separator makes an empty word and refuses the line, as do a
    // three-digit word and a seventh word. With nums 49, "1 2 3 4 5 49" passes and "1,2,3,4,5,5"
    // fails.
    if (word.empty() || word.size() > 2 || ++words > 6) return false;
    int p = 0;
    for (char c : word) {
      if (c < '0' || c > '9') return false;
      p = p * 10 + (c - '0');
    }
    if (p < 1 || p > nums || used[p]) return false;
    used[p] = true;
  }
  return words == 6;
}

}  // namespace

void checkCharacters(std::string_view field, std::string_view text, LineBreaks breaks, ShownRaw raw) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Works on bytes: C1 controls U+0080..U+009F are encoded in UTF-8 as 0xC2 followed by a byte
    // up to 0x9F, which the pair test catches.
    const auto b = static_cast<unsigned char>(text[i]);
    const bool lineBreak = b == '\t' || b == '\r' || b == '\n';
    const bool c1Control = b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    // Tab counts as a line break, so one-line fields refuse tabs as well.
    if (((b < 0x20 || b == 0x7F) && !(lineBreak && breaks == LineBreaks::Allowed)) || c1Control) {
      throw Refusal(refusals::controlCharacters(field));
    }
    if (raw == ShownRaw::Yes && (b == '<' || b == '>' || b == '"')) throw Refusal(refusals::markupCharacters(field));
  }
}

std::string installationKey(const RequestFields& fields) {
  const std::string& key = fields.raw("hwdid");
  // The length is in bytes, and the key is returned as sent.
  if (key.size() < 16 || key.size() > 128) throw Refusal(refusals::badKey());
  for (char c : key) {
    if (!isAsciiAlnum(c) && c != '-' && c != '{' && c != '}') throw Refusal(refusals::badKey());
  }
  return key;
}

bool isProgramId(std::string_view text) {
  static constexpr std::string_view kShape = "{########-####-####-####-############}";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Braces and dashes must match the shape exactly; hex digits of either case pass.
    if (kShape[i] == '#' ? !isHexDigit(text[i]) : text[i] != kShape[i]) return false;
  }
  return true;
}

std::string programId(const RequestFields& fields) {
  const std::string& id = fields.raw("appid");
  if (!isProgramId(id)) throw Refusal(refusals::unknownProgram());
  // Upper-casing lets ids sent in either case name one program.
  return toUpperAscii(id);
}

std::string programVersion(const RequestFields& fields) {
  const std::string& version = fields.raw("appver");
  // The raw value skips RequestFields::escaped, where other texts get their UTF-8 check, so the
  // check is done here.
  if (!isValidUtf8(version)) throw Refusal(refusals::notUtf8("appver"));
  return singleLine("appver", version, 1, kVersionMaxChars, ShownRaw::Yes);
}

std::string authorName(const RequestFields& fields, std::string_view field) {
  return singleLine(field, fields.escaped(field), 1, kNameMaxChars, ShownRaw::Yes);
}

std::string mailAddress(const RequestFields& fields) {
  std::string mail = fields.escaped("cl_mail");
  checkCharacters("cl_mail", mail, LineBreaks::Refused, ShownRaw::Yes);
  mail = trim(mail);
  const std::size_t at = mail.find('@');
  // Refused examples: "@b", "a@", "a@b@c", "a b@c". An empty value has no "@", so these rules
  // already demand at least three characters.
  if (at == 0 || at == std::string::npos || at + 1 == mail.size() || mail.find('@', at + 1) != std::string::npos ||
      mail.find(' ') != std::string::npos || utf8Length(mail) > kMailMaxChars) {
    throw Refusal(refusals::badMail());
  }
  return mail;
}

std::string entryTitle(const RequestFields& fields, std::string_view field, int maxChars) {
  return singleLine(field, fields.escaped(field), 1, maxChars, ShownRaw::No);
}

std::string description(const RequestFields& fields, std::string_view field, int minChars) {
  std::string text = fields.escaped(field);
  checkCharacters(field, text, LineBreaks::Allowed, ShownRaw::No);
  // Only the trimmed view is measured, yet the text comes back with its outer blanks and breaks.
  // With minChars 10, "   short   " counts 5 and is refused.
  checkLength(field, trimView(text), minChars, kDescriptionMaxChars);
  return text;
}

std::string ratingNotes(const RequestFields& fields) {
  std::string text = fields.escapedOrEmpty("rate_notes");
  checkCharacters("rate_notes", text, LineBreaks::Allowed, ShownRaw::Yes);
  text = trim(text);
  checkLength("rate_notes", text, 0, kDescriptionMaxChars);
  return text;
}

std::string scriptText(const RequestFields& fields) {
  std::string text = fields.escaped("scr_script");
  // The limit is in bytes, and the text is returned untrimmed.
  if (text.empty() || text.size() > kScriptMaxBytes) throw Refusal(refusals::badScriptSize());
  checkCharacters("scr_script", text, LineBreaks::Allowed, ShownRaw::No);
  return text;
}

std::string webLink(const RequestFields& fields) {
  const std::string& link = fields.raw("url");
  if (!isValidUtf8(link)) throw Refusal(refusals::notUtf8("url"));
  // A zero minimum lets an empty link through as no link.
  std::string text = singleLine("url", link, 0, kLinkMaxChars, ShownRaw::Yes);
  if (text.empty()) return text;
  const std::size_t scheme = startsWithI(text, "http://") ? 7 : startsWithI(text, "https://") ? 8 : 0;
  if (scheme == 0 || text.size() == scheme || text.find(' ') != std::string::npos) throw Refusal(refusals::badLink());
  return text;
}

std::string systemCombinations(const RequestFields& fields, int nums, std::int64_t csize) {
  // Decoding runs Base64, then C escapes, then UTF-8, and each failure has its own refusal.
  const auto escapedText = base64DecodeStrict(fields.raw("clist"));
  if (!escapedText) throw Refusal(refusals::badBase64("clist"));
  auto text = cUnescape(*escapedText);
  if (!text) throw Refusal(refusals::badEscape("clist"));
  if (!isValidUtf8(*text)) throw Refusal(refusals::notUtf8("clist"));
  const auto lines = splitLines(*text);
  // A trailing break opens no line, so "1 2 3 4 5 6\n" is one line.
  if (static_cast<std::int64_t>(lines.size()) != csize) {
    throw Refusal(refusals::lineCount(static_cast<std::int64_t>(lines.size()), csize));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!isSystemLine(lines[i], nums)) throw Refusal(refusals::badLine(static_cast<std::int64_t>(i) + 1, nums));
  }
  return std::move(*text);
}

// Called only for the Refusal that escapedOrEmpty may throw; the decoded value is discarded.
void checkEscapes(const RequestFields& fields, std::string_view field) { fields.escapedOrEmpty(field); }

}  // namespace tombaro::server
