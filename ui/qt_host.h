#pragma once
// The core's host interface on Qt: message boxes, busy cursor, message panel, progress, files.

#include <QPointer>
#include <QString>
#include <functional>

#include "shell/host.h"

class QWidget;
class QProgressDialog;

namespace tombaro::ui {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }
// Texts of the string table break lines with "\r"; Qt wants "\n".
QString boxText(const std::string& s);

class QtHost : public Host {
 public:
  explicit QtHost(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  // Where the message panel text goes (the main window's panel 6).
  void setMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }
  // Called when the busy state changes (the main window disables its actions).
  void setBusySink(std::function<void(bool)> sink) { busySink_ = std::move(sink); }

  void showBox(BoxKind kind, const std::string& text) override;
  bool ask(QuestionKind kind, const std::string& title, const std::string& text) override;
  void showMessage(const std::string& text) override;
  void processEvents() override;
  void progressStart(const std::string& caption, std::int64_t maximum) override;
  void progressStep(std::int64_t position) override;
  void progressEnd() override;
  bool stopRequested() override;
  std::optional<std::string> chooseOpenFile(const FileChoice& choice) override;
  std::optional<std::string> chooseSaveFile(const FileChoice& choice) override;

 protected:
  void busyChanged(bool busy) override;

 private:
  QWidget* parent_;
  std::function<void(const QString&)> messageSink_;
  std::function<void(bool)> busySink_;
  QPointer<QProgressDialog> progress_;
  std::int64_t progressMax_ = 0;
};

}  // namespace tombaro::ui
