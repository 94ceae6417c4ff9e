/*
 * Holds the fixed table of interface languages (id, three-letter abbreviation, native name) and
 * answers lookups against it. availableLanguages also checks the data folder for each language's
 * module file, so the built-in language is always offered and the others only when their module
 * exists.
 */
#include "shell/languages.h"

namespace tombaro {

const std::vector<LanguageInfo>& knownLanguages() {
  static const std::vector<LanguageInfo> list = {
      {1049, "RUS", "Русский"},          {1033, "ENU", "English (United States)"},
      {2057, "ENG", "English (United Kingdom)"}, {1058, "UKR", "Українська"},
      {1059, "BEL", "Беларуская"},       {1087, "KKZ", "Қазақ"},
      {1031, "DEU", "Deutsch"},          {1036, "FRA", "Français"},
      {1034, "ESP", "Español"},          {1040, "ITA", "Italiano"},
      {1045, "PLK", "Polski"},           {1029, "CSY", "Čeština"},
      {1026, "BGR", "Български"},        {1062, "LVI", "Latviešu"},
      {1063, "LTH", "Lietuvių"},         {1061, "ETI", "Eesti"},
      {1055, "TRK", "Türkçe"},           {1068, "AZE", "Azərbaycan"},
      {1079, "KAT", "ქართული"},          {1067, "HYE", "Հայերեն"},
  };
  return list;
}

const LanguageInfo* findLanguage(int id) {
  // Linear scan that returns a pointer into the static list, which stays valid for the whole run.
  for (const auto& l : knownLanguages())
    if (l.id == id) return &l;
  return nullptr;
}

std::string languageAbbreviation(int id) {
  const LanguageInfo* l = findLanguage(id);
  // An unknown id falls back to "RUS", so any module path built from it names that language's
  // file.
  return l ? l->abbreviation : "RUS";
}

std::string languageListText(int id) {
  const LanguageInfo* l = findLanguage(id);
  // An unknown id shows as its number, so 9999 gives "9999".
  return l ? l->abbreviation : std::to_string(id);
}

std::vector<LanguageInfo> availableLanguages(const DataPaths& paths) {
  std::vector<LanguageInfo> r;
  for (const auto& l : knownLanguages()) {
    std::error_code ec;
    // The error_code overload stops a failing file check from throwing. The built-in language
    // skips the check because it needs no module.
    if (l.id == kBuiltinLanguage || fs::is_regular_file(paths.languageModule(l.abbreviation), ec)) r.push_back(l);
  }
  return r;
}

int chosenLanguage(int storedLanguage, bool noLanguageSwitch) {
  return noLanguageSwitch ? kBuiltinLanguage : storedLanguage;
}

}  // namespace tombaro
