// A first start on an empty data folder: the archive shipped beside the program is offered once;
// Yes imports it, No leaves the archive empty, and the answer is not asked for again.

#include <QLabel>
#include <QTest>

#include "archive/sample_archive.h"
#include "base/strings.h"
#include "main/main_window.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::ScriptedHost;
using test::TempDir;

namespace {

// The program's folder with the shipped archive, and an empty data folder beside it.
struct Install {
  TempDir dir;
  DataPaths paths{dir / "program", dir / "data"};
  Install() {
    std::filesystem::create_directories(paths.programFolder());
    std::filesystem::create_directories(paths.dataFolder());
    std::filesystem::copy_file(TOMBARO_SAMPLE_DRAWS, sampleArchivePath(paths));
  }
  std::unique_ptr<MainWindow> open(ScriptedHost& dialogs, std::vector<std::string> args = {}) {
    MainWindowOptions options;
    options.dialogs = &dialogs;
    options.platform.startDetached = [](auto&&...) { return true; };
    return std::make_unique<MainWindow>(paths, parseCommandLine(args), options);
  }
};

const std::string kOffer = strf(Str::SampleArchiveQuestion, 3622);

}  // namespace

class FirstRunTest : public QObject {
  Q_OBJECT

 private slots:
  void yesLoadsTheShippedArchive();
  void noLeavesTheArchiveEmptyAndIsNotAskedAgain();
  void batchRunsNeverAsk();
};

void FirstRunTest::yesLoadsTheShippedArchive() {
  Install install;
  ScriptedHost dialogs;
  dialogs.answers = {true, false};  // the shipped archive, then the download question
  auto window = install.open(dialogs);
  window->runStartupStep();
  QCOMPARE(dialogs.questions.size(), std::size_t{2});
  QCOMPARE(dialogs.questions[0].kind, QuestionKind::Confirmation);
  QCOMPARE(dialogs.questions[0].text, kOffer);
  QCOMPARE(dialogs.questions[1].text, str(Str::DownloadOnStartQuestion));
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 3622"));
  QCOMPARE(window->statusPanel(1)->text(), QString("Следующий тираж: 3623"));
  QVERIFY(dialogs.boxes.empty());
  QCOMPARE(std::filesystem::file_size(install.paths.archive()), std::uintmax_t{3622} * 24);
}

void FirstRunTest::noLeavesTheArchiveEmptyAndIsNotAskedAgain() {
  Install install;
  ScriptedHost dialogs;
  dialogs.answers = {false, false};
  auto window = install.open(dialogs);
  window->runStartupStep();
  QCOMPARE(dialogs.questions.size(), std::size_t{2});
  QCOMPARE(dialogs.questions[0].text, kOffer);
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 0"));
  QVERIFY(!std::filesystem::exists(install.paths.archive()));
  window.reset();

  // The next start asks only about the download.
  ScriptedHost next;
  next.answers = {false};
  auto again = install.open(next);
  again->runStartupStep();
  QCOMPARE(next.questions.size(), std::size_t{1});
  QCOMPARE(next.questions[0].text, str(Str::DownloadOnStartQuestion));
  QCOMPARE(again->statusPanel(0)->text(), QString("Архив тиражей: 0"));
}

void FirstRunTest::batchRunsNeverAsk() {
  for (const char* sw : {"loadonly", "fullrecreate", "fullrefresh"}) {
    Install install;
    ScriptedHost dialogs;
    auto window = install.open(dialogs, {sw});
    // The batch work itself is not what this test is about.
    Steps& steps = window->controller().steps();
    for (Step slow : {Step::DownloadDraws, Step::RecreateAllPrecomputed, Step::CreateMissingPrecomputed})
      steps.replace(slow, [] {});
    QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Quit);
    QVERIFY2(dialogs.questions.empty(), sw);
    QVERIFY(window->workspace().archive.empty());
  }
}

QTEST_MAIN(FirstRunTest)
#include "first_run_test.moc"
