#pragma once
// The core's host interface on Qt: message boxes, busy cursor, message panel, progress, files,
// the desktop's handlers for addresses and documents, and the wait window.

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>

#include "base/host.h"

class QWidget;
class QLabel;
class QProgressDialog;

namespace tombaro::ui {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }
// Texts of the string table break lines with "\r"; Qt wants "\n".
QString boxText(const std::string& s);

class QtHost : public Host {
 public:
  explicit QtHost(QWidget* parent = nullptr) : parent_(parent) {}
  ~QtHost() override;
  void setParent(QWidget* parent) { parent_ = parent; }
  // Where the message panel text goes (the main window's panel 6).
  void setMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }
  // Called when the busy state changes (the main window disables its actions).
  void setBusySink(std::function<void(bool)> sink) { busySink_ = std::move(sink); }
  // Hands every box, question, file choice and desktop request to another host instead of showing
  // a dialog (tests answer them from a script); the message panel still shows the messages, which
  // the other host records too.
  void setDialogs(Host* dialogs) { dialogs_ = dialogs; }
  // The folder the file dialogs start in until the user has chosen a file in another one (the
  // data folder), never the shell's current folder.
  void setStartFolder(const std::filesystem::path& folder);
  // The folder the next file dialog starts in.
  QString fileDialogFolder() const;
  Host* dialogs() const { return dialogs_; }

  void showBox(BoxKind kind, const std::string& text) override;
  bool ask(QuestionKind kind, const std::string& title, const std::string& text) override;
  void showMessage(const std::string& text) override;
  void processEvents() override;
  void progressStart(const std::string& caption, std::int64_t maximum) override;
  void progressStep(std::int64_t position) override;
  void progressEnd() override;
  void stepProgressStart(const std::string& caption, std::int64_t steps) override;
  bool stopRequested() override;
  std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;
  std::optional<std::string> chooseOpenFile(const FileChoice& choice) override;
  std::optional<std::string> chooseSaveFile(const FileChoice& choice) override;
  bool openAddress(const std::string& address) override;
  bool openDocument(const std::string& file) override;
  void showWaitWindow(const std::string& text) override;
  void hideWaitWindow() override;

 protected:
  void busyChanged(bool busy) override;

 private:
  // The file dialog, started in the folder the choice names or fileDialogFolder().
  std::optional<std::string> chooseFile(const FileChoice& choice, QFileDialog::AcceptMode mode);
  // A progress window; an empty stopText gives it no stop button.
  void openProgress(const std::string& caption, std::int64_t maximum, const QString& stopText);

  QWidget* parent_;
  Host* dialogs_ = nullptr;
  std::function<void(const QString&)> messageSink_;
  std::function<void(bool)> busySink_;
  QPointer<QProgressDialog> progress_;
  std::int64_t progressMax_ = 0;
  QPointer<QLabel> waitWindow_;
  QString startFolder_;
  QString lastFolder_;
};

}  // namespace tombaro::ui
