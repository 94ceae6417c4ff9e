#pragma once
// The one way the core talks to the user: message boxes, questions, the busy state, the message
// panel, progress with stop checks, and file choice. The windowed program implements it with Qt;
// tests implement it with a scripted double; the command-line front answers without asking.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tombaro {

enum class BoxKind { Error, Information, Attention, Warning };
enum class QuestionKind {
  Question,           // Yes/No with a given title, Yes is the default
  QuestionNoDefault,  // Yes/No with a given title, No is the default
  Confirmation,       // Yes/No titled "Подтверждение", Yes is the default
};

// Title of a message box of the kind ("Ошибка", "Информация", ...).
const std::string& boxTitle(BoxKind kind);

struct FileFilter {
  std::string caption;   // "Файлы CSV (*.csv)"
  std::string patterns;  // "*.csv;*.txt"
};

struct FileChoice {
  std::string title;
  std::vector<FileFilter> filters;
  std::string defaultExtension;  // without the point
  std::string initialPath;
};

class Host {
 public:
  virtual ~Host() = default;

  // Message boxes with one OK button.
  virtual void showBox(BoxKind kind, const std::string& text) = 0;
  // Yes/No questions; true means Yes.
  virtual bool ask(QuestionKind kind, const std::string& title, const std::string& text) = 0;

  void error(const std::string& text) { showBox(BoxKind::Error, text); }
  void information(const std::string& text) { showBox(BoxKind::Information, text); }
  void attention(const std::string& text) { showBox(BoxKind::Attention, text); }
  void warning(const std::string& text) { showBox(BoxKind::Warning, text); }
  bool question(const std::string& title, const std::string& text) {
    return ask(QuestionKind::Question, title, text);
  }
  bool questionNoDefault(const std::string& title, const std::string& text) {
    return ask(QuestionKind::QuestionNoDefault, title, text);
  }
  bool confirm(const std::string& text);

  // Busy state: a counter that never goes below 0; every command is disabled while it is above 0.
  void beginBusy();
  void endBusy();
  bool notBusy() const { return busy_ == 0; }
  int busyCount() const { return busy_; }

  // The message panel; setting it also lets pending window events be processed.
  virtual void showMessage(const std::string& text) = 0;
  // Lets the window process pending events (long operations call it at their progress points).
  virtual void processEvents() {}

  // Progress of a long operation, with the user's stop request.
  virtual void progressStart(const std::string& caption, std::int64_t maximum) {}
  virtual void progressStep(std::int64_t position) {}
  virtual void progressEnd() {}
  // A progress window of a fixed number of steps that cannot be stopped (no stop button); it
  // advances with progressStep and closes with progressEnd.
  virtual void stepProgressStart(const std::string& caption, std::int64_t steps) { progressStart(caption, steps); }
  virtual bool stopRequested() { return false; }

  // An input box: one line of text under a prompt, `initial` filled in; nullopt when the user
  // cancelled (or nobody can be asked).
  virtual std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                               const std::string& initial) {
    return std::nullopt;
  }

  // File choice; nullopt when the user cancelled.
  virtual std::optional<std::string> chooseOpenFile(const FileChoice& choice) = 0;
  virtual std::optional<std::string> chooseSaveFile(const FileChoice& choice) = 0;

  // Hands a web address to the desktop's web browser; false when nothing took it.
  virtual bool openAddress(const std::string& address) { return false; }
  // Opens a document (a help file, a log) with the desktop's default application.
  virtual bool openDocument(const std::string& file) { return false; }

  // The wait window: a borderless window centred on the screen with one centred, word-wrapped
  // text (lines broken by "\r"). Showing it while it is open replaces the text.
  virtual void showWaitWindow(const std::string& text) {}
  virtual void hideWaitWindow() {}

 protected:
  // The busy state went from 0 to 1 (true) or back to 0 (false): the cursor follows it.
  virtual void busyChanged(bool busy) {}

 private:
  int busy_ = 0;
};

// Begin busy with a text in the message panel; end busy and clear the panel when it goes out of
// scope, also when the work fails.
class BusyScope {
 public:
  BusyScope(Host& host, const std::string& message);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Host& host_;
};

// A host with nobody to ask: boxes go to standard error as "<title>: <text>", questions too,
// followed by the answer given ("Да" or "Нет"); file choice is cancelled. For the command-line
// front.
class ConsoleHost : public Host {
 public:
  void showBox(BoxKind kind, const std::string& text) override;
  bool ask(QuestionKind kind, const std::string& title, const std::string& text) override;
  void showMessage(const std::string& text) override {}
  std::optional<std::string> chooseOpenFile(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> chooseSaveFile(const FileChoice&) override { return std::nullopt; }
  // Questions answer No when set (unattended runs); otherwise they take the default button.
  bool answerNo = true;
};

// The text of the failure being handled, for an error box: its own message, a lack of memory in
// words. Call it only inside a catch block.
std::string currentFailureText();

// Runs a command so that no failure escapes it: whatever it throws is shown in an error box.
// False when it failed.
bool runGuarded(Host& host, const std::function<void()>& command);

// A message for a console: the "\r" line breaks of the message boxes become "\n".
std::string consoleText(const std::string& text);

}  // namespace tombaro
