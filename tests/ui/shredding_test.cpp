// The shredding formulas dialog from the "Файл" menu, driven offscreen.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "base/ini_file.h"
#include "dialogs/shredding_dialog.h"
#include "main/main_window.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;

// Opens the main window in a temporary folder and registers a handler for the shredding dialog,
// then triggers the EditShredding action. The handler checks that the first formula starts as
// (n1+n2+n3)/(n4+n5+n6), replaces it with n1/n2 at one digit and accepts. After the action
// returns, the test reads the folder's ini file, the workspace registry and the cbDrawsStatType
// list, and expects the new formula in each, with no message box recorded by the scripted host.
class ShreddingTest : public QObject {
  Q_OBJECT

 private slots:
  void okWritesTheFormulasAndTheMethodListsShowThem();
};

void ShreddingTest::okWritesTheFormulasAndTheMethodListsShowThem() {
  TempDir dir;
  LayoutFile(dir / "Tombaro_6r49.frm").set(layout::DownloadDrawsOnStart, 2);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);

  test::whenDialogOpens<ShreddingDialog>([](ShreddingDialog* d) {
    auto* formula = d->findChild<QLineEdit*>("edFormula1");
    auto* digits = d->findChild<QSpinBox*>("edDigits1");
    QVERIFY(formula && digits);
    QCOMPARE(formula->text(), QString("(n1+n2+n3)/(n4+n5+n6)"));
    formula->setText("n1/n2");
    digits->setValue(1);
    d->accept();
  });
  // The handler is registered before this trigger so that it is already in place when the dialog
  // opens inside this call.
  window->actions().action("EditShredding")->trigger();

  const IniFile ini = IniFile::load(dir / "Tombaro_6r49.ini");
  QCOMPARE(ini.read("SHREDDING", "Formula1").value_or(""), std::string("n1/n2"));
  QCOMPARE(ini.read("SHREDDING", "Formula1Digits").value_or(""), std::string("1"));
  QCOMPARE(window->workspace().registry.shredding().formulas[0], std::string("n1/n2"));
  auto* methods = window->findChild<QComboBox*>("cbDrawsStatType");
  QVERIFY(methods);
  QVERIFY(methods->findText("{ shr } Метод шинковки 1: n1/n2 [ SNG ]") >= 0);
  QVERIFY(dialogs.boxes.empty());
}

QTEST_MAIN(ShreddingTest)
#include "shredding_test.moc"
