// The self-update in the window: the informer dialog, the AutoSelfUpdate toggle, the silent check
// at start-up and CheckUpdate installing from a local HTTPS update site and restarting.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "base/ini_file.h"
#include "base/strings.h"
#include "dialogs/update_informer.h"
#include "ui/window_driver.h"
#include "support/update_site.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::ScriptedHost;
using test::TempDir;

namespace {

// Builds an offer one version above the current one; the description uses "\r\n" line ends so the
// informer test can check that they reach the text box as single newlines.
UpdateOffer sampleOffer() {
  UpdateOffer offer;
  offer.currentVersion = "13.6.1.200";
  offer.data.verId = "13.6.1.201";
  offer.data.description = "Версия 201";
  offer.descriptionText = "Исправлены ошибки.\r\nУскорен расчёт.";
  return offer;
}

// Writes the update location and the certificate file into the NETWORK section of the settings
// file through IniFile::update, which edits the loaded file inside the callback. The default empty
// caFile still writes the key, with an empty value.
void setUpdateConfig(const DataPaths& paths, const std::string& location, const std::string& caFile = "") {
  IniFile::update(paths.settings(), [&](IniFile& ini) {
    ini.write("NETWORK", "UpdateConfig", location);
    ini.write("NETWORK", "CaFile", caFile);
  });
}

}  // namespace

// Each slot builds its own temporary folder or update site and its own window, so the slots share
// no state and their order does not matter.
class UpdateTest : public QObject {
  Q_OBJECT

 private slots:
  void informerShowsTheOfferAndAsks();
  void autoSelfUpdateWritesTheLayoutAtOnce();
  void automaticCheckWithoutAServerShowsNothing();
  void checkUpdateInstallsAndRestarts();
};

void UpdateTest::informerShowsTheOfferAndAsks() {
  // The same checks run twice, once clicking Install and once Cancel. A fresh informer on each
  // pass keeps the first pass's result from carrying over.
  for (bool install : {true, false}) {
    UpdateInformer informer(sampleOffer());
    QCOMPARE(informer.objectName(), QString("TfrmUpdateInformer"));
    QCOMPARE(informer.windowTitle(), QString("Найдена новая версия программы"));
    QStringList labels;
    // The captions have no accessors, so they are found by text among all of the dialog's labels.
    for (auto* label : informer.findChildren<QLabel*>()) labels << label->text();
    for (const char* caption : {"Текущая версия программы:", "Новая версия программы:", "Описание версии:"})
      QVERIFY2(labels.contains(caption), caption);
    QCOMPARE(informer.currentVersion()->text(), QString("13.6.1.200"));
    QCOMPARE(informer.newVersion()->text(), QString("13.6.1.201"));
    QCOMPARE(informer.description()->toPlainText(), QString("Исправлены ошибки.\nУскорен расчёт."));
    QVERIFY(informer.currentVersion()->isReadOnly());
    QVERIFY(informer.newVersion()->isReadOnly());
    QVERIFY(informer.description()->isReadOnly());
    QCOMPARE(informer.installButton()->text(), QString("Установить"));
    QCOMPARE(informer.installButton()->toolTip(), QString("Установить это обновление"));
    QCOMPARE(informer.cancelButton()->text(), QString("Отмена"));
    QCOMPARE(informer.cancelButton()->toolTip(), QString("Отказаться от обновления"));
    informer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&informer));
    // A real click on the exposed window checks that each button is wired to accept or reject, not
    // only that a result can be set.
    QTest::mouseClick(install ? informer.installButton() : informer.cancelButton(), Qt::LeftButton);
    QCOMPARE(informer.result(), install ? int(QDialog::Accepted) : int(QDialog::Rejected));
  }
}

void UpdateTest::autoSelfUpdateWritesTheLayoutAtOnce() {
  TempDir dir;
  test::prepareSampleFolder(dir);
  ScriptedHost dialogs;
  auto window = test::openWindow(dir, dialogs);
  // A separate LayoutFile on the window's layout path, so the flag checks below read what the
  // toggle wrote.
  const LayoutFile layout(DataPaths(dir.path(), dir.path()).layout());
  QAction* toggle = window->actions().action("AutoSelfUpdate");
  QVERIFY(toggle->isCheckable());
  // updateAll brings the checked state in line with the layout before it is read.
  window->actions().updateAll();
  QVERIFY(toggle->isChecked());  // on by default
  toggle->trigger();
  QVERIFY(!layout.flag(layout::AutoUpdates));  // written at once
  window->actions().updateAll();
  QVERIFY(!toggle->isChecked());
  toggle->trigger();
  QVERIFY(layout.flag(layout::AutoUpdates));
}

void UpdateTest::automaticCheckWithoutAServerShowsNothing() {
  TempDir dir;
  test::prepareSampleFolder(dir);
  const DataPaths paths(dir.path(), dir.path());
  {
    // No configuration set: the start-up does not even open the search window.
    ScriptedHost dialogs;
    auto window = test::openWindow(dir, dialogs);
    QStringList windows;
    // A 1 ms timer records the label of any progress dialog that is visible when it fires while
    // the start-up step runs. This catches a search window that would open and close again before
    // the step returns.
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* progress = window->findChild<QProgressDialog*>(); progress && progress->isVisible())
        windows << progress->labelText();
    });
    poll.start();
    QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
    QCOMPARE(windows, QStringList{});
    QVERIFY(dialogs.boxes.empty());
  }
  // closedPort gives a port with nothing listening, so the check fails on connecting. At start-up
  // that failure must stay silent: no boxes, no quit and no SelfUpdates.inf.
  const std::string nowhere =
      "https://127.0.0.1:" + std::to_string(test::HttpTestServer::closedPort()) + "/files/autoupdates/Vantro_AU.cfg";
  setUpdateConfig(paths, nowhere);
  ScriptedHost dialogs;
  auto window = test::openWindow(dir, dialogs);
  QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
  // The first box's text is read only when there is one, since boxes[0] on an empty vector would
  // be out of range.
  QVERIFY2(dialogs.boxes.empty(), dialogs.boxes.empty() ? "" : dialogs.boxes[0].text.c_str());
  QVERIFY(!window->quitRequested());
  QVERIFY(!std::filesystem::exists(dir / "SelfUpdates.inf"));

  // Asked for, the same failure is said.
  window->actions().action("CheckUpdate")->trigger();
  // Triggered by hand, the same unreachable site gives exactly one error box, opening with the
  // fixed heading and two "\r".
  QCOMPARE(dialogs.texts(BoxKind::Error).size(), std::size_t{1});
  QVERIFY(dialogs.texts(BoxKind::Error)[0].starts_with("Ошибка поиска обновлений!\r\r"));
}

void UpdateTest::checkUpdateInstallsAndRestarts() {
  test::UpdateSite site;
  site.publishPackage(test::packageScript(site.log), test::kPackageLists);
  const DataPaths paths(site.program, site.dir / "data");
  std::filesystem::create_directories(paths.dataFolder());
  // AutoUpdates is switched off so the start-up step makes no check of its own, and CheckUpdate
  // below is the only one. The site's certificate is given as CaFile for the HTTPS connection.
  LayoutFile(paths.layout()).set(layout::DownloadDrawsOnStart, 2);
  LayoutFile(paths.layout()).setFlag(layout::AutoUpdates, false);
  setUpdateConfig(paths, site.url("/files/autoupdates/Vantro_AU.cfg"), site.certificate.cert.string());

  ScriptedHost dialogs;
  std::vector<std::vector<std::string>> started;
  MainWindowOptions options;
  options.dialogs = &dialogs;
  // startDetached is replaced by a recorder that returns true. The restart is seen only as its
  // arguments, and no process is started.
  options.platform.startDetached = [&started](const std::filesystem::path&, const std::vector<std::string>& args,
                                              const std::filesystem::path&) {
    started.push_back(args);
    return true;
  };
  MainWindow window(paths, parseCommandLine({}), options);
  QCOMPARE(window.runStartupStep(), AppController::StartupOutcome::Running);

  QString shownVersion;
  test::whenDialogOpens<UpdateInformer>([&](UpdateInformer* informer) {
    shownVersion = informer->newVersion()->text();
    QTest::mouseClick(informer->installButton(), Qt::LeftButton);
  });
  // The callback above clicks Install. Afterwards the program file holds the package's contents,
  // and one Attention box has been shown. One launch has also been recorded with "restart" as its
  // first argument, and the window has asked to quit.
  window.actions().action("CheckUpdate")->trigger();
  QCOMPARE(shownVersion, QString("13.6.1.201"));
  QCOMPARE(dialogs.texts(BoxKind::Error), std::vector<std::string>{});
  QCOMPARE(dialogs.texts(BoxKind::Attention).size(), std::size_t{1});
  QCOMPARE(readFileBytes(site.program / "Tombaro_6r49").value_or(""), std::string("new program"));
  QCOMPARE(started.size(), std::size_t{1});
  QCOMPARE(started[0].at(0), std::string("restart"));
  QVERIFY(window.quitRequested());
}

QTEST_MAIN(UpdateTest)
#include "update_test.moc"
