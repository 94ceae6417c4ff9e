/*
 * Implements the core's Host on Qt widgets. Boxes, questions, text input, file choices and desktop
 * requests first check for a dialogs_ host and forward to it, so tests get answers without any
 * window; otherwise a modal Qt dialog parented to parent_ is shown. The progress and wait windows
 * are guarded pointers: they are created on start, closed and deleted later on end, and the
 * destructor closes any that is still open. processEvents runs after message, progress and wait
 * updates so they are painted while the caller keeps working.
 */
#include "qt_host.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "base/strings.h"
#include "util/desktop_open.h"

namespace tombaro::ui {

// "\r\n" is replaced first so that a pair becomes one "\n" and not two; a lone "\r" is replaced
// after that, so "a\r\nb\rc" becomes "a\nb\nc".
QString boxText(const std::string& s) {
  QString t = qs(s);
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  return t;
}

// Closes any progress or wait window still open and schedules its deletion.
QtHost::~QtHost() {
  progressEnd();
  hideWaitWindow();
}

void QtHost::showBox(BoxKind kind, const std::string& text) {
  if (dialogs_) return dialogs_->showBox(kind, text);
  // Information is the starting icon, so any kind the switch does not list keeps it; Attention and
  // Warning share the warning icon.
  QMessageBox::Icon icon = QMessageBox::Information;
  switch (kind) {
    case BoxKind::Error: icon = QMessageBox::Critical; break;
    case BoxKind::Information: icon = QMessageBox::Information; break;
    case BoxKind::Attention:
    case BoxKind::Warning: icon = QMessageBox::Warning; break;
  }
  QMessageBox box(icon, qs(boxTitle(kind)), boxText(text), QMessageBox::Ok, parent_);
  // The button text comes from the program's string table, not from Qt's translation.
  box.button(QMessageBox::Ok)->setText(qs(str(Str::ButtonOk)));
  box.exec();
}

bool QtHost::ask(QuestionKind kind, const std::string& title, const std::string& text) {
  if (dialogs_) return dialogs_->ask(kind, title, text);
  QMessageBox box(QMessageBox::Question, qs(title), boxText(text), QMessageBox::Yes | QMessageBox::No, parent_);
  box.button(QMessageBox::Yes)->setText(qs(str(Str::ButtonYes)));
  box.button(QMessageBox::No)->setText(qs(str(Str::ButtonNo)));
  // QuestionNoDefault makes No the default, so Enter answers No; any other kind defaults to Yes.
  // Escape answers No, and any result other than Yes returns false.
  box.setDefaultButton(kind == QuestionKind::QuestionNoDefault ? QMessageBox::No : QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtHost::showMessage(const std::string& text) {
  // The text goes to the message sink even when a dialogs host records it as well; processEvents
  // then repaints the panel at once.
  if (messageSink_) messageSink_(qs(text));
  if (dialogs_) dialogs_->showMessage(text);
  processEvents();
}

void QtHost::processEvents() { QApplication::processEvents(); }

void QtHost::progressStart(const std::string& caption, std::int64_t maximum) {
  openProgress(caption, maximum, qs(str(Str::ButtonStop)));
}

void QtHost::stepProgressStart(const std::string& caption, std::int64_t steps) {
  openProgress(caption, steps, QString());  // no stop button
}

void QtHost::openProgress(const std::string& caption, std::int64_t maximum, const QString& stopText) {
  // Any earlier progress window is closed first, so only one exists at a time.
  progressEnd();
  progressMax_ = maximum;
  // The dialog always works on a fixed 0..1000 scale and progressStep converts positions against
  // progressMax_; with auto close and auto reset off, reaching 1000 neither hides nor resets it,
  // so only progressEnd closes it.
  progress_ = new QProgressDialog(qs(caption), stopText, 0, 1000, parent_);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setValue(0);
  processEvents();
}

void QtHost::progressStep(std::int64_t position) {
  if (!progress_) return;
  // Converts to per mille: position 250 of maximum 1000 gives 250, and of maximum 4000 gives 62. A
  // maximum of 0 or less keeps the bar at 0, and an unchanged value is not set again.
  const int v = progressMax_ > 0 ? static_cast<int>(position * 1000 / progressMax_) : 0;
  if (v != progress_->value()) progress_->setValue(v);
  processEvents();
}

void QtHost::progressEnd() {
  if (progress_) {
    progress_->close();
    progress_->deleteLater();
    progress_ = nullptr;
  }
}

bool QtHost::stopRequested() {
  // Events are processed first so that a click on the stop button is seen; with no progress window
  // open the answer is false.
  processEvents();
  return progress_ && progress_->wasCanceled();
}

namespace {
// Builds Qt's filter string. Each caption is cut before any " (" it already holds and its
// ';'-separated patterns are joined with spaces, so caption "Text (*.txt)" with patterns
// "*.txt;*.csv" gives "Text (*.txt *.csv)"; the filters are then joined with ";;".
QString filterText(const FileChoice& choice) {
  QStringList parts;
  for (const auto& f : choice.filters) {
    QString patterns = qs(f.patterns);
    patterns.replace(';', ' ');
    parts << qs(f.caption).section(" (", 0, 0) + " (" + patterns + ")";
  }
  return parts.join(";;");
}
}  // namespace

void QtHost::setStartFolder(const std::filesystem::path& folder) { startFolder_ = QString::fromStdString(folder.string()); }

QString QtHost::fileDialogFolder() const {
  // The folder of the last chosen file is used while it still exists as a directory; otherwise the
  // start folder, or the home folder when no start folder was set.
  if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
  return startFolder_.isEmpty() ? QDir::homePath() : startFolder_;
}

std::optional<std::string> QtHost::chooseFile(const FileChoice& choice, QFileDialog::AcceptMode mode) {
  // A file name without a folder is proposed in the folder the dialog starts in.
  QString initial = qs(choice.initialPath);
  // An empty or relative path is placed under fileDialogFolder(), so "draws.txt" is proposed in
  // that folder; an absolute path is kept as it is.
  if (initial.isEmpty() || QFileInfo(initial).isRelative()) initial = QDir(fileDialogFolder()).filePath(initial);
  QFileDialog dialog(parent_, qs(choice.title), initial, filterText(choice));
  dialog.setAcceptMode(mode);
  // Opening accepts only an existing file, while saving keeps Qt's default file mode.
  if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(qs(choice.defaultExtension));
  // Cancelling, or accepting with nothing selected, gives nullopt; otherwise the chosen file's
  // folder becomes lastFolder_ for the next dialog.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString file = dialog.selectedFiles().first();
  lastFolder_ = QFileInfo(file).absolutePath();
  return ss(file);
}

std::optional<std::string> QtHost::inputText(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) {
  if (dialogs_) return dialogs_->inputText(caption, prompt, initial);
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent_, qs(caption), boxText(prompt), QLineEdit::Normal, qs(initial), &ok);
  if (!ok) return std::nullopt;
  return ss(text);
}

std::optional<std::string> QtHost::chooseOpenFile(const FileChoice& choice) {
  if (dialogs_) return dialogs_->chooseOpenFile(choice);
  return chooseFile(choice, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtHost::chooseSaveFile(const FileChoice& choice) {
  if (dialogs_) return dialogs_->chooseSaveFile(choice);
  return chooseFile(choice, QFileDialog::AcceptSave);
}

bool QtHost::openAddress(const std::string& address) {
  if (dialogs_) return dialogs_->openAddress(address);
  return QDesktopServices::openUrl(QUrl(qs(address)));
}

bool QtHost::openDocument(const std::string& file) {
  if (dialogs_) return dialogs_->openDocument(file);
  // The desktop's verdict, not only whether the opener could be started.
  try {
    // Any exception from openWithDesktop is returned as false; the callback lets it process events
    // during the call.
    return openWithDesktop(file, [this] { processEvents(); });
  } catch (const std::exception&) {
    return false;
  }
}

void QtHost::showWaitWindow(const std::string& text) {
  // The wait window is built once and reused, so a later call only changes its text and centres it
  // again.
  if (!waitWindow_) {
    waitWindow_ = new QLabel(parent_, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    waitWindow_->setAlignment(Qt::AlignCenter);
    waitWindow_->setWordWrap(true);
    waitWindow_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    waitWindow_->setMargin(24);
    waitWindow_->setMinimumWidth(320);
  }
  waitWindow_->setText(boxText(text));
  waitWindow_->adjustSize();
  // The window is centred on the parent's screen, or on the primary screen when there is no
  // parent; when no screen is found it stays where it was.
  if (const QScreen* screen = parent_ ? parent_->screen() : QApplication::primaryScreen()) {
    QRect r = waitWindow_->frameGeometry();
    r.moveCenter(screen->geometry().center());
    waitWindow_->move(r.topLeft());
  }
  waitWindow_->show();
  waitWindow_->raise();
  processEvents();
}

void QtHost::hideWaitWindow() {
  if (!waitWindow_) return;
  waitWindow_->hide();
  // Hidden at once and deleted by the event loop; the next showWaitWindow builds a new one.
  waitWindow_->deleteLater();
  waitWindow_ = nullptr;
}

void QtHost::busyChanged(bool busy) {
  // The override cursors stack, so each busy call pushes a wait cursor and each non-busy call
  // removes one, which means the calls must pair; the sink is told after the cursor changes.
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
  if (busySink_) busySink_(busy);
}

}  // namespace tombaro::ui
