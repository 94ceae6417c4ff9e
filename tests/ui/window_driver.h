#pragma once
// Driving the real main window in GUI tests: a window on a fresh folder whose boxes, questions and
// file choices go to a ScriptedHost, and a way to work a modal dialog once it is open.
//
//   TempDir dir;
//   ScriptedHost dialogs;
//   dialogs.answers = {false};                       // the download question at start-up
//   auto window = test::openWindow(dir, dialogs);
//   window->runStartupStep();                        // or let window->startupTimer() fire
//   test::whenDialogOpens<MyDialog>([](MyDialog* d) { ...; d->accept(); });
//   window->actions().action("MyCommand")->trigger();

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "archive/archive_file.h"
#include "archive/draws_csv.h"
#include "main/main_window.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tombaro::test {

// The program and data folder are the temporary folder; no real process is ever started.
inline std::unique_ptr<ui::MainWindow> openWindow(const TempDir& dir, ScriptedHost& dialogs,
                                                  std::vector<std::string> args = {},
                                                  std::optional<QSize> screen = std::nullopt) {
  ui::MainWindowOptions options;
  options.dialogs = &dialogs;
  options.screenSize = screen;
  options.platform.startDetached = [](auto&&...) { return true; };
  return std::make_unique<ui::MainWindow>(DataPaths(dir.path(), dir.path()), parseCommandLine(args), options);
}

// The real archive in the folder, and no download question at start-up.
inline void prepareSampleFolder(const TempDir& dir) {
  const DataPaths paths(dir.path(), dir.path());
  DrawArchive archive(paths.archive());
  importDrawsFile(archive, TOMBARO_SAMPLE_DRAWS);
  writeArchiveFile(paths.archive(), archive.draws());
  LayoutFile(paths.layout()).set(layout::DownloadDrawsOnStart, 2);
}

// Runs `drive` on the next modal dialog of type D as soon as it is open (within 5 seconds). A
// dialog that `drive` leaves open (a failed check returns from it early) is rejected, so that the
// command that opened it returns and the failure shows at once instead of when CTest gives up.
template <class D>
void whenDialogOpens(std::function<void(D*)> drive) {
  auto* poll = new QTimer;
  auto* waited = new QElapsedTimer;
  waited->start();
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, waited, drive] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog && waited->elapsed() < 5000) return;
    poll->stop();
    poll->deleteLater();
    delete waited;
    QVERIFY2(dialog, "the dialog did not open");
    const QPointer<D> open(dialog);
    drive(dialog);
    if (open && open->isVisible()) open->reject();
  });
  poll->start();
}

}  // namespace tombaro::test
