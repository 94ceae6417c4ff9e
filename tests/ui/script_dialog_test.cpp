// The script line dialog (TFormScript), driven offscreen: its controls, hints and ranges, filling
// from a line and composing on OK, the filter editor writing canonical text back, the refusals,
// and adding, editing, cloning, moving and deleting lines of a script through it.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "base/files.h"
#include "base/strings.h"
#include "combs/filter_editor.h"
#include "filters/filter_dialog.h"
#include "qt_host.h"
#include "scripts/script_commands.h"
#include "scripts/script_dialog.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::ScriptedHost;
using test::whenDialogOpens;

namespace {
// The registry and the real filter editor, opened on the registry's method list.
struct Editing {
  // Holds the registry that both the line dialog and the filter editor read method codes and
  // titles from.
  test::StatsFixture stats;
  ScriptedHost dialogs;
  // Counts every call of the editor callback, whether the filter dialog is then accepted or
  // cancelled.
  int editorOpened = 0;

  // Builds the callback the line dialog calls for a filter field. It lists each method from
  // methodList(false) by its display title and opens a modal FilterDialog on the fields parsed
  // from the item. It returns the edited item on OK, or nullopt on cancel.
  ScriptDialog::FilterEditor editor() {
    return [this](const TFilterItem& item) -> std::optional<TFilterItem> {
      ++editorOpened;
      std::vector<std::pair<QString, int>> methods;
      FilterEditorContext context;
      // Each entry goes both into the combo's title and index pairs and into the context's method
      // list, so the two keep the same order.
      for (int entry : stats.registry.methodList(false)) {
        methods.emplace_back(qs(stats.registry.displayTitle(static_cast<std::size_t>(entry), true)), entry);
        context.methodList.push_back(entry);
      }
      FilterDialog d(stats.registry, methods, filterEditorFields(item, context), dialogs);
      // exec() blocks, so every test closes this dialog from a whenDialogOpens handler it arms
      // before the click.
      if (d.exec() != QDialog::Accepted) return std::nullopt;
      return d.item();
    };
  }
  // excludeBox is the value the exclusion count starts from. A line that carries its own count
  // overrides it, so box 12 becomes 5 in the second test.
  std::unique_ptr<ScriptDialog> dialog(std::string_view line, int excludeBox) {
    return std::make_unique<ScriptDialog>(stats.registry, editor(), dialogs, line, excludeBox);
  }
  // Returns the registry index of a method code, the value the filter dialog's method combo stores
  // as item data.
  int entry(const char* code) { return stats.registry.indexOfCode(code); }
};
}  // namespace

class ScriptDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsOfANewLine();
  void filledFromALineAndComposedOnOk();
  void filterEditorWritesCanonicalText();
  void fieldsRefuseWhatALineCannotHold();
  void linesAddedEditedClonedMovedAndDeleted();
};

void ScriptDialogTest::controlsOfANewLine() {
  Editing e;
  // An empty line with box 12 gives the defaults of a new line, which the composed line at the end
  // shows.
  auto d = e.dialog("", 12);
  QCOMPARE(d->windowTitle(), QString("Элемент сценария"));
  QCOMPARE(d->objectName(), QString("TFormScript"));
  QCOMPARE(d->comments()->text(), QString());
  QCOMPARE(d->comments()->toolTip(), QString("Комментарии (можно оставить пустым)"));
  // The count starts from the combination tab's box.
  QCOMPARE(d->drawsExclude()->value(), 12);
  QCOMPARE(d->drawsExclude()->minimum(), 0);
  // The upper bound is the largest int, so the spin box sets no practical limit on the count.
  QCOMPARE(d->drawsExclude()->maximum(), 2147483647);
  QCOMPARE(d->drawsExclude()->toolTip(),
           QString("Исключить указанное количество тиражей из списка комбинаций перед применением фильтров"));
  QCOMPARE(d->startKind()->count(), 3);
  QCOMPARE(d->startKind()->currentIndex(), 0);
  QCOMPARE(d->startKind()->itemText(2), QString("Текущий список (для последовательного выполнения)"));
  QCOMPARE(d->resultMode()->count(), 9);
  QCOMPARE(d->resultMode()->currentIndex(), 0);
  QCOMPARE(d->resultMode()->itemText(5), QString("Системная игра [система * комбинации]"));
  QVERIFY(!d->clearStakes()->isChecked() && !d->newOnly()->isChecked());
  QCOMPARE(d->clearStakes()->text(), QString("Удалить все ставки перед выполнением (накопление только рейтинга)"));
  QCOMPARE(d->newOnly()->text(), QString("Только новые ставки (пропускать те ставки, которые уже есть в списке)"));
  // Each of the kFiltersPerLine fields is named edFilter1 onward and has its own editor button.
  // The composed line holds one pipe-separated slot per field.
  for (int i = 0; i < kFiltersPerLine; ++i) {
    QCOMPARE(d->filter(i)->objectName(), QString("edFilter%1").arg(i + 1));
    QCOMPARE(d->filter(i)->text(), QString());
    QCOMPARE(d->filterButton(i)->text(), QString("..."));
    QCOMPARE(d->filterButton(i)->toolTip(), QString("Редактировать фильтр"));
  }
  // The combos keep their form names, so findChild by name reaches the same widgets as the
  // accessors.
  QCOMPARE(d->findChild<QComboBox*>("cbStartCombsType"), d->startKind());
  QCOMPARE(d->findChild<QComboBox*>("cbResultCombsMode"), d->resultMode());
  // Start kind 0 composes as FULL followed by the count, and result mode 0 as RAND. The seven
  // empty filter slots are written as single spaces, and the comment comes after the last pipe.
  QCOMPARE(d->line(), std::string("FULL:12#RAND| | | | | | | |"));
}

void ScriptDialogTest::filledFromALineAndComposedOnOk() {
  Editing e;
  // The options are in lower case and the first filter has spaces around it. The dialog still
  // recognises every option and fills the fields.
  auto d = e.dialog("excl:5#first#clr#nex| tsd1#nums:10#cmv:5#sf:1 | | | | | |BMF12#NUMS:10#CMV:5#ST:4|Заметка", 12);
  QCOMPARE(d->drawsExclude()->value(), 5);  // the line's count, not the box's
  QCOMPARE(d->startKind()->currentIndex(), 1);
  QCOMPARE(d->resultMode()->currentIndex(), 1);
  // The clr and nex options check the two boxes.
  QVERIFY(d->clearStakes()->isChecked() && d->newOnly()->isChecked());
  QCOMPARE(d->filter(0)->text(), QString("tsd1#nums:10#cmv:5#sf:1"));  // as written, not made canonical
  QCOMPARE(d->filter(6)->text(), QString("BMF12#NUMS:10#CMV:5#ST:4"));
  QCOMPARE(d->comments()->text(), QString("Заметка"));

  // Several edits are made before OK: result mode 3, clr unchecked, the first filter moved to the
  // third field with surrounding spaces, and a blank comment.
  d->resultMode()->setCurrentIndex(3);
  d->clearStakes()->setChecked(false);
  d->filter(0)->clear();
  d->filter(2)->setText("  TSD1#NUMS:5#LNO:#SF:1 ");
  d->comments()->setText("  ");
  d->accept();
  QCOMPARE(d->result(), int(QDialog::Accepted));
  // On OK, start kind 1 becomes EXCL and mode 3 becomes ALL. The clr option is dropped once
  // unchecked, the moved filter is trimmed, and the blank comment leaves nothing after the last
  // pipe.
  QCOMPARE(d->line(), std::string("EXCL:5#ALL#NEX| | |TSD1#NUMS:5#LNO:#SF:1| | | |BMF12#NUMS:10#CMV:5#ST:4|"));
}

void ScriptDialogTest::filterEditorWritesCanonicalText() {
  Editing e;
  // The field holds a lower-case filter. The editor opens on it parsed (method NUMS, length 10),
  // and its OK rewrites the whole field in upper case.
  auto d = e.dialog("FULL:0#RAND| tsd1#nums:10#cmv:5#sf:1 | | | | | | |", 0);
  // The button opens the editor on the parsed field; OK writes the canonical text back.
  whenDialogOpens<FilterDialog>([&](FilterDialog* f) {
    QCOMPARE(f->method()->currentData().toInt(), e.entry("NUMS"));
    QCOMPARE(f->length()->text(), QString("10"));
    QCOMPARE(f->levelMode()->currentIndex(), 13);
    // A list of lengths is kept as typed, comma and space included, in the canonical text.
    f->length()->setText("20, 30");
    f->accept();
  });
  d->filterButton(0)->click();
  QCOMPARE(d->filter(0)->text(), QString("TSD1#NUMS:20, 30#CMV:5#SF:1"));

  // A double click on an empty field opens the editor on a new filter.
  whenDialogOpens<FilterDialog>([&](FilterDialog* f) {
    f->method()->setCurrentIndex(f->method()->findData(e.entry("SUM1")));
    f->length()->setText("15");
    f->direction()->setCurrentIndex(1);
    f->filterMode()->setCurrentIndex(1);
    f->accept();
  });
  QTest::mouseDClick(d->filter(3), Qt::LeftButton);
  QCOMPARE(d->filter(3)->text(), QString("BSF1#SUM1:15#LNO:#SF:1"));

  // Cancel leaves the field as it was.
  whenDialogOpens<FilterDialog>([](FilterDialog* f) {
    f->length()->setText("99");
    f->reject();
  });
  d->filterButton(3)->click();
  QCOMPARE(d->filter(3)->text(), QString("BSF1#SUM1:15#LNO:#SF:1"));
  // Three openings: the two button clicks and the double click each called the callback, the
  // cancelled one included.
  QCOMPARE(e.editorOpened, 3);
  QCOMPARE(d->line(), std::string("FULL:0#RAND|TSD1#NUMS:20, 30#CMV:5#SF:1| | |BSF1#SUM1:15#LNO:#SF:1| | | |"));
}

void ScriptDialogTest::fieldsRefuseWhatALineCannotHold() {
  Editing e;
  auto d = e.dialog("", 0);
  // The dialog is shown so keyClicks reaches a visible line edit and so isVisible after a refused
  // OK means something.
  d->show();
  // "|" cannot be typed or pasted; a line break cannot be pasted.
  QTest::keyClicks(d->comments(), "a|b");
  QCOMPARE(d->comments()->text(), QString("ab"));
  d->filter(1)->insert("TSD1#NUMS:10|x");
  QCOMPARE(d->filter(1)->text(), QString());
  d->filter(1)->insert("TSD1\n#NUMS:10");
  QCOMPARE(d->filter(1)->text(), QString());

  // A character without a Windows-1251 form is refused on OK, the focus on its field.
  d->filter(4)->setText("TSD1#NUMS:10 ✓");
  // The check runs only on accept. The dialog stays open with result Rejected, and one error box
  // names the field as "Фильтр 5" (index 4 plus one) and quotes the character.
  d->accept();
  QVERIFY(d->isVisible());
  QCOMPARE(d->result(), int(QDialog::Rejected));
  const auto errors = e.dialogs.texts(BoxKind::Error);
  QCOMPARE(errors.size(), std::size_t{1});
  QVERIFY(errors[0].find("\"Фильтр 5\"") != std::string::npos);
  QVERIFY(errors[0].find("✓") != std::string::npos);
  QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->filter(4)));
  // Once the character is removed, the same accept succeeds.
  d->filter(4)->setText("TSD1#NUMS:10");
  d->accept();
  QCOMPARE(d->result(), int(QDialog::Accepted));
}

void ScriptDialogTest::linesAddedEditedClonedMovedAndDeleted() {
  Editing e;
  test::TempDir dir;
  Script script(dir / "Tombaro_6r49.lss");
  // run arms a handler that checks the caption and drives the dialog, then calls editScriptLine.
  // That call returns the composed line on OK and nothing on cancel, and 7 is the box value a new
  // line's count starts from.
  auto run = [&](const std::string& caption, const std::string& line, std::function<void(ScriptDialog*)> drive) {
    whenDialogOpens<ScriptDialog>([caption, drive](ScriptDialog* d) {
      QCOMPARE(d->windowTitle(), qs(caption));
      drive(d);
    });
    return editScriptLine(caption, line, 7, e.stats.registry, e.editor(), e.dialogs, nullptr);
  };
  // Both captions come from the string table, so the caption check follows whatever text it holds.
  const std::string add = str(Str::ScriptAddCaption), edit = str(Str::ScriptEditCaption);

  // Add: a new line, the count from the combination tab.
  auto added = run(add, "", [](ScriptDialog* d) {
    QCOMPARE(d->drawsExclude()->value(), 7);
    d->startKind()->setCurrentIndex(1);
    d->comments()->setText("Первая строка");
    d->accept();
  });
  QVERIFY(added.has_value());
  // appendScriptLine reports the row the line took, 0 for an empty script.
  QCOMPARE(appendScriptLine(e.dialogs, script, *added).row, 0);
  QCOMPARE(script.line(0), std::string("EXCL:7#RAND| | | | | | | |Первая строка"));
  // Cancel adds nothing.
  QVERIFY(!run(add, "", [](ScriptDialog* d) { d->reject(); }).has_value());

  // Edit the line in place.
  auto edited = run(edit, script.line(0), [](ScriptDialog* d) {
    QCOMPARE(d->comments()->text(), QString("Первая строка"));
    d->newOnly()->setChecked(true);
    d->filter(0)->setText("TSD1#NUMS:10#CMV:5#SF:1");
    d->accept();
  });
  QVERIFY(edited.has_value());
  // putScriptLine replaces row 0 in place and reports that the file was saved.
  QVERIFY(putScriptLine(e.dialogs, script, 0, *edited).saved);
  // Clone it with another comment, and add a separator.
  auto cloned = run(add, script.line(0), [](ScriptDialog* d) {
    d->comments()->setText("Копия");
    d->accept();
  });
  QVERIFY(cloned.has_value());
  QCOMPARE(appendScriptLine(e.dialogs, script, *cloned).row, 1);
  // An empty string appends a separator line.
  QCOMPARE(appendScriptLine(e.dialogs, script, "").row, 2);
  // Moving row 1 up by one swaps it with row 0 and reports 0 as its new row. The file then holds
  // the copy first, the original second and the separator last.
  QCOMPARE(moveScriptLine(e.dialogs, script, 1, -1).row, 0);
  QCOMPARE(readFileBytes(script.file()).value_or(""),
           encodeScriptFile({"EXCL:7#RAND#NEX|TSD1#NUMS:10#CMV:5#SF:1| | | | | | |Копия",
                          "EXCL:7#RAND#NEX|TSD1#NUMS:10#CMV:5#SF:1| | | | | | |Первая строка", ""}));

  // The delete asks first. The answer Yes lets rows 0 and 2 go, leaving the original line, and the
  // count text follows.
  e.dialogs.answers = {true};
  QVERIFY(deleteScriptLines(e.dialogs, script, {0, 2}));
  QCOMPARE(script.lines(), (ScriptText{"EXCL:7#RAND#NEX|TSD1#NUMS:10#CMV:5#SF:1| | | | | | |Первая строка"}));
  QCOMPARE(scriptCountText(script), std::string("Строк: 1"));
}

QTEST_MAIN(ScriptDialogTest)
#include "script_dialog_test.moc"
