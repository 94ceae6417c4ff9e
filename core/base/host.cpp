#include "base/host.h"

#include <iostream>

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
  return str(Str::TitleError);
}

bool Host::confirm(const std::string& text) {
  return ask(QuestionKind::Confirmation, str(Str::TitleConfirmation), text);
}

void Host::beginBusy() {
  if (++busy_ == 1) busyChanged(true);
}

void Host::endBusy() {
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

void ConsoleHost::showBox(BoxKind kind, const std::string& text) {
  std::cerr << boxTitle(kind) << ": " << replaceAll(replaceAll(text, "\r\n", "\n"), "\r", "\n") << "\n";
}

bool ConsoleHost::ask(QuestionKind kind, const std::string& title, const std::string& text) {
  if (answerNo) return false;
  return kind != QuestionKind::QuestionNoDefault;
}

}  // namespace tombaro
