#pragma once
// The string table: every text the program shows. Russian is built in; a language module file
// can replace any entry by its key (see docs/language-modules.md).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/format.h"

namespace tombaro {

enum class Str : std::uint16_t {
// Qt's moc cannot read the nested table and does not need it.
#ifndef Q_MOC_RUN
#define TOMBARO_STR(id, text) id,
#include "base/strings/all.def"
#undef TOMBARO_STR
#endif
  Count_
};

inline constexpr std::size_t kStringCount = static_cast<std::size_t>(Str::Count_);

// The entry's current text.
const std::string& str(Str id);
// The entry's current text filled with the arguments (Delphi-style format).
template <class... A>
std::string strf(Str id, const A&... args) {
  return fmt(str(id), args...);
}

std::string_view strKey(Str id);
std::string_view builtinText(Str id);

// Replaces entries from a language module file; throws Error when the file cannot be read or has
// a line that is not "Key=Text". Unknown keys are ignored.
void loadLanguageModule(const std::filesystem::path& file);
// Back to the built-in texts.
void resetLanguage();
// The built-in table in the language module form, for translators.
std::string builtinLanguageModule();

// Escapes of the module form: \r \n \t \\.
std::string escapeModuleText(std::string_view text);
std::string unescapeModuleText(std::string_view text);

}  // namespace tombaro
