/*
 * Builds the Russian text of every refusal. Most put the field name into a fixed sentence through
 * withField, and a few embed numbers with std::to_string. Reply::refusal writes these texts raw
 * between tags, so any change must keep "<", ">" and double quotes out of them.
 */
#include "refusal.h"

namespace tombaro::server::refusals {

namespace {
// Joins three pieces, and `after` defaults to a full stop, so withField("A ", "url") gives "A
// url.".
std::string withField(std::string_view before, std::string_view field, std::string_view after = ".") {
  return std::string(before) + std::string(field) + std::string(after);
}
}  // namespace

std::string badForm() { return "Неверный формат запроса."; }
std::string missingField(std::string_view field) { return withField("В запросе нет поля ", field); }
std::string badValue(std::string_view field) { return withField("Недопустимое значение поля ", field); }
std::string badEscape(std::string_view field) {
  return withField("Недопустимая escape-последовательность в поле ", field);
}
std::string notUtf8(std::string_view field) { return withField("Текст поля ", field, " не в кодировке UTF-8."); }
std::string controlCharacters(std::string_view field) {
  return withField("Поле ", field, " содержит управляющие символы.");
}
std::string markupCharacters(std::string_view field) {
  return withField("Поле ", field, " содержит недопустимые символы (угловые скобки или кавычки).");
}
std::string badLength(std::string_view field, int minChars, int maxChars) {
  // The bounds are the ones the check used, so the message reports the same inclusive range that
  // refused the value.
  return withField("Длина поля ", field,
                   " должна быть от " + std::to_string(minChars) + " до " + std::to_string(maxChars) + " символов.");
}
std::string badBase64(std::string_view field) { return withField("Поле ", field, " не в кодировке Base64."); }
std::string badKey() { return "Недопустимый ключ установки программы (поле hwdid)."; }
std::string unknownProgram() { return "Программа не зарегистрирована в каталоге (поле appid)."; }
std::string badMail() { return "Недопустимый адрес электронной почты (поле cl_mail)."; }
std::string badLink() { return "Ссылка должна начинаться с http:// или https:// и не содержать пробелов."; }
std::string badScriptSize() { return "Текст сценария должен занимать от 1 байта до 1 МиБ."; }
// `lines` is the count that splitLines found, and `csize` is the count the request declared.
std::string lineCount(std::int64_t lines, std::int64_t csize) {
  return "Строк в списке комбинаций: " + std::to_string(lines) + ", а указано в поле csize: " +
         std::to_string(csize) + ".";
}
// `line` arrives 1-based from systemCombinations, and `nums` is the largest allowed position.
std::string badLine(std::int64_t line, int nums) {
  return "Строка " + std::to_string(line) + " списка комбинаций: нужны шесть разных номеров от 1 до " +
         std::to_string(nums) + ".";
}
// These return plain text; whoever throws the Refusal chooses its kind.
std::string scriptNotFound(std::int64_t id) { return "Сценарий #" + std::to_string(id) + " не найден."; }
std::string systemNotFound(std::int64_t id) { return "Система #" + std::to_string(id) + " не найдена."; }
std::string mailOfAnotherKey() {
  // The adjacent literals join into one text with a blank between the two sentences.
  return "Этот адрес электронной почты уже связан с другой установкой программы. "
         "Обратитесь к администратору каталога.";
}
std::string notYourScript() { return "Изменять и удалять можно только свои сценарии."; }
std::string notYourSystem() { return "Изменять и удалять можно только свои системы."; }
std::string ownScriptRating() { return "Свой сценарий оценить нельзя."; }
std::string titleTaken() { return "Сценарий с таким названием уже существует."; }
std::string tooManyRequests() { return "Слишком много запросов с Вашего адреса. Повторите попытку через минуту."; }

}  // namespace tombaro::server::refusals
