// Tombaro_6r49: the windowed program.

#include "guarded_application.h"

#include "base/command_line.h"
#include "base/format.h"
#include "base/paths.h"
#include "close_on_signal.h"
#include "main/main_window.h"
#include "program_icon.h"

int main(int argc, char** argv) {
  tombaro::ui::GuardedApplication app(argc, argv);
  // The desktop entry "Tombaro_6r49.desktop" names this program to the desktop.
  QGuiApplication::setDesktopFileName(tombaro::kProgramBaseName);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const tombaro::CommandLine cl = tombaro::parseCommandLine(args);
  tombaro::setNumberFormat(tombaro::systemNumberFormat());

  const tombaro::DataPaths paths = tombaro::DataPaths::forExecutable(cl.dataFolder);
  QApplication::setWindowIcon(tombaro::app::programIcon(paths.programFolder()));
  tombaro::ui::MainWindow window(paths, cl);
  app.setFailureHandler([&window](const std::string& text) { window.host().error(text); });
  // The start-up step may end the program (second copy, batch switches, an installed update).
  QObject::connect(&window, &tombaro::ui::MainWindow::applicationQuitRequested, &app,
                   [&] {
                     window.hide();
                     QCoreApplication::exit(0);
                   },
                   Qt::QueuedConnection);
  if (window.quitRequested()) return 0;
  tombaro::app::closeOnTerminationSignals(window);
  window.show();
  return app.exec();
}
