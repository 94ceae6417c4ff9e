#pragma once
// Interface languages: platform locale identifiers, their three-letter abbreviations and names.

#include <string>
#include <vector>

#include "base/paths.h"

namespace tombaro {

inline constexpr int kBuiltinLanguage = 1049;  // Russian

struct LanguageInfo {
  int id;                    // platform locale identifier
  const char* abbreviation;  // "RUS", "ENU", ...
  const char* name;          // as the language calls itself
};

const std::vector<LanguageInfo>& knownLanguages();
// nullptr for an unknown identifier.
const LanguageInfo* findLanguage(int id);
std::string languageAbbreviation(int id);  // "RUS" for unknown identifiers
// The abbreviation a list shows for a language: the number itself for an unknown identifier.
std::string languageListText(int id);

// The built-in language plus every known language with a module file beside the program.
std::vector<LanguageInfo> availableLanguages(const DataPaths& paths);

// The language the program starts with: built-in with "no-language", else the stored one.
int chosenLanguage(int storedLanguage, bool noLanguageSwitch);

}  // namespace tombaro
