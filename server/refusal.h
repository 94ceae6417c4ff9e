#pragma once
// A request the catalogue refuses: the reply is one row "<error>text</error>" and nothing is
// stored. The texts reach the user through the program's failure messages, so they are Russian;
// they hold no "<", ">" or double quote.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tombaro::server {

class Refusal : public std::exception {
 public:
  enum class Kind {
    Input,     // a field is missing or malformed, or the request breaks a rule
    NotFound,  // the id names no entry the requester may see: counts toward the address's limit
  };
  explicit Refusal(std::string text, Kind kind = Kind::Input) : text_(std::move(text)), kind_(kind) {}
  const std::string& text() const { return text_; }
  Kind kind() const { return kind_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
  Kind kind_;
};

// The texts of every refusal; a field is named as the request names it.
namespace refusals {
std::string badForm();
std::string missingField(std::string_view field);
std::string badValue(std::string_view field);
std::string badEscape(std::string_view field);
std::string notUtf8(std::string_view field);
std::string controlCharacters(std::string_view field);
std::string markupCharacters(std::string_view field);
std::string badLength(std::string_view field, int minChars, int maxChars);
std::string badBase64(std::string_view field);
std::string badKey();
std::string unknownProgram();
std::string badMail();
std::string badLink();
std::string badScriptSize();
std::string lineCount(std::int64_t lines, std::int64_t csize);
std::string badLine(std::int64_t line, int nums);
std::string scriptNotFound(std::int64_t id);
std::string systemNotFound(std::int64_t id);
std::string mailOfAnotherKey();
std::string notYourScript();
std::string notYourSystem();
std::string ownScriptRating();
std::string titleTaken();
std::string tooManyRequests();
}  // namespace refusals

}  // namespace tombaro::server
