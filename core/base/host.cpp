/*
 * Implements the non-virtual parts of Host and the console host. Box titles come from the string
 * table, and only the 0↔1 steps of the busy counter reach busyChanged. BusyScope pairs beginBusy
 * with endBusy. currentFailureText and runGuarded turn whatever a command throws into an error
 * box. ConsoleHost writes boxes and questions to standard error and answers questions itself.
 */
#include "base/host.h"

#include <iostream>
#include <new>

#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

const std::string& boxTitle(BoxKind kind) {
  switch (kind) {
    case BoxKind::Error: return str(Str::TitleError);
    case BoxKind::Information: return str(Str::TitleInformation);
    case BoxKind::Attention: return str(Str::TitleAttention);
    case BoxKind::Warning: return str(Str::TitleWarning);
  }
  // Reached only for a value outside the listed enumerators.
  return str(Str::TitleError);
}

bool Host::confirm(const std::string& text) {
  return ask(QuestionKind::Confirmation, str(Str::TitleConfirmation), text);
}

void Host::beginBusy() {
  // Nested begins only count; the cursor changes just once.
  if (++busy_ == 1) busyChanged(true);
}

void Host::endBusy() {
  // An unmatched endBusy is ignored, which keeps the counter from going below 0.
  if (busy_ == 0) return;
  if (--busy_ == 0) busyChanged(false);
}

BusyScope::BusyScope(Host& host, const std::string& message) : host_(host) {
  host_.beginBusy();
  host_.showMessage(message);
}

BusyScope::~BusyScope() {
  host_.showMessage({});
  host_.endBusy();
}

// Rethrows the exception in flight so it can be classified; outside a catch block, `throw;` calls
// std::terminate. bad_alloc is tested before std::exception because it derives from it.
std::string currentFailureText() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return str(Str::OutOfMemory);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return str(Str::UnknownFailure);
  }
}

bool runGuarded(Host& host, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (...) {
    host.error(currentFailureText());
    return false;
  }
}

std::string consoleText(const std::string& text) {
  return replaceAll(replaceAll(text, "\r\n", "\n"), "\r", "\n");
}

namespace {
// "Ошибка: <text>", but a text that already begins with its title ("Ошибка записи...") stands alone.
std::string titled(const std::string& title, const std::string& text) {
  if (text.starts_with(title)) return consoleText(text);
  return title + ": " + consoleText(text);
}
}  // namespace

void ConsoleHost::showBox(BoxKind kind, const std::string& text) { std::cerr << titled(boxTitle(kind), text) << "\n"; }

bool ConsoleHost::ask(QuestionKind kind, const std::string& title, const std::string& text) {
  // QuestionNoDefault always gets No; the other kinds get Yes unless answerNo is set.
  const bool answer = !answerNo && kind != QuestionKind::QuestionNoDefault;
  std::cerr << titled(title, text) << " " << str(answer ? Str::ButtonYes : Str::ButtonNo) << "\n";
  return answer;
}

}  // namespace tombaro
