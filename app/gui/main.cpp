// Tombaro_6r49: the windowed program.

#include <QApplication>

#include "main_window.h"
#include "shell/command_line.h"
#include "util/format.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const tombaro::CommandLine cl = tombaro::parseCommandLine(args);
  tombaro::setNumberFormat(tombaro::systemNumberFormat());
  tombaro::ui::MainWindow window(tombaro::DataPaths::forExecutable(cl.dataFolder));
  window.show();
  return app.exec();
}
