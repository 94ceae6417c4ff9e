// The stake dialogs driven offscreen: the stake dialog (TFormStake) with its live sum and its
// refusals in order, a manual stake made through it and checked, the multi-stake dialog
// (TFormMulti), and the delete by condition through TFormStakeFilter.

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "core/stakes/stakes_support.h"
#include "qt_host.h"
#include "stakes/multi_stake_dialog.h"
#include "stakes/stake_cells.h"
#include "stakes/stake_dialog.h"
#include "stakes/stake_filter_dialog.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::whenDialogOpens;

// Drives the stake dialogs offscreen against a StakesFixture, whose host records each message box
// it is asked to show. StakeDialog is built straight from a manualStake record and checked field
// by field. It is then fed invalid input to see which refusal comes first and where focus lands.
// The run* helpers are driven through whenDialogOpens handlers that fill the dialog and accept it;
// their results go to createStake, createStakesFor or deleteStakesWhere, and the records in the
// stake file are read back to check hits, separators and cell text.
class StakeDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void stakeDialogShowsTheRecordAndKeepsTheSum();
  void stakeDialogRefusesInOrder();
  void manualStakeIsShownChecked();
  void multiStakeDialog();
  void deleteByConditionThroughTheFilterDialog();
};

void StakeDialogsTest::stakeDialogShowsTheRecordAndKeepsTheSum() {
  test::StakesFixture f(false);
  // These numbers sum to 5+12+23+34+40+49 = 163, the figure the read-only sum box must show.
  const StakeRecord record = manualStake(f.registry, 102, test::numbers({5, 12, 23, 34, 40, 49}), 1000);
  StakeDialog d(f.host, record, 1);
  QCOMPARE(d.objectName(), QString("TFormStake"));
  QCOMPARE(d.windowTitle(), QString("Добавление ставки"));
  QCOMPARE(d.drawBox()->value(), 102);
  QCOMPARE(d.drawBox()->minimum(), 1);
  // The draw box takes any positive int up to the 32-bit maximum, while the draws box stops at
  // 65535.
  QCOMPARE(d.drawBox()->maximum(), 2147483647);
  QCOMPARE(d.numbersBox()->text(), QString("5;12;23;34;40;49"));
  QCOMPARE(d.commentBox()->text(), QString("Ставка \"вручную\""));
  QCOMPARE(d.commentBox()->maxLength(), 64);
  QCOMPARE(d.drawsBox()->value(), 1);
  QCOMPARE(d.drawsBox()->maximum(), 65535);
  QCOMPARE(d.drawsBox()->toolTip(), QString("Количество тиражей, на которые нужно сделать ставку (начиная с указанного)"));
  QVERIFY(d.sumBox()->isReadOnly());
  QCOMPARE(d.sumBox()->text(), QString("163"));
  // Every edit: the sum follows.
  d.numbersBox()->clear();
  QCOMPARE(d.sumBox()->text(), QString("0"));
  // Both ';' and ',' split numbers here, so "10;20,3" sums to 33.
  QTest::keyClicks(d.numbersBox(), "10;20,3");
  QCOMPARE(d.sumBox()->text(), QString("33"));
  // The text becomes "10;20,3x"; the token "3x" does not count, so only 10+20 = 30 remains.
  QTest::keyClicks(d.numbersBox(), "x");
  QCOMPARE(d.sumBox()->text(), QString("30"));
}

void StakeDialogsTest::stakeDialogRefusesInOrder() {
  test::StakesFixture f(false);
  StakeRecord record = manualStake(f.registry, 102, {}, 0);
  StakeDialog d(f.host, record, 1);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QCOMPARE(d.numbersBox()->text(), QString());
  d.commentBox()->clear();
  d.commentBox()->setFocus();
  // Both fields are empty, yet only the numbers error is raised, focus goes to the numbers box and
  // the dialog stays open.
  d.accept();  // no numbers, no comment: the numbers first
  QCOMPARE(f.host.texts(BoxKind::Error), std::vector<std::string>{"Введена некорректная комбинация!"});
  QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.numbersBox()));
  QVERIFY(d.isVisible());
  // Six tokens with 4 twice are still refused, which adds a second box.
  d.numbersBox()->setText("49;1;2;3;4;4");
  d.accept();
  QCOMPARE(f.host.boxes.size(), std::size_t{2});
  // With valid numbers the comment check comes next and puts focus on the comment box.
  d.numbersBox()->setText("49;1;2;3;4;5");
  d.accept();
  QCOMPARE(f.host.boxes.back().text, std::string("Необходимо ввести комментарий!"));
  QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.commentBox()));
  d.commentBox()->setText("Своя ставка");
  d.drawBox()->setValue(120);
  d.drawsBox()->setValue(3);
  d.accept();
  // A successful accept adds no box, so the count stays at three; the stake holds the numbers
  // sorted ascending and Kind 1.
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(f.host.boxes.size(), std::size_t{3});
  QCOMPARE(d.stake().Draw, 120);
  QVERIFY(d.stake().Numbers == test::numbers({1, 2, 3, 4, 5, 49}));
  QCOMPARE(d.stake().comment(), std::string("Своя ставка"));
  QCOMPARE(d.draws(), 3);
  QCOMPARE(d.stake().Kind, std::uint8_t{1});
}

void StakeDialogsTest::manualStakeIsShownChecked() {
  // Draw 101 is 2 4 6 8 10 12; the stake on it is made through the dialog and checked at once.
  test::StakesFixture f;
  whenDialogOpens<StakeDialog>([](StakeDialog* d) {
    d->drawBox()->setValue(101);
    d->numbersBox()->setText("2,4,6,30,31,32");
    d->accept();
  });
  // The record carries 55 as its last argument, which comes back in the sample column; the handler
  // has already replaced its draw and numbers.
  const auto result = runStakeDialog(nullptr, f.host, manualStake(f.registry, 102, {}, 55));
  QVERIFY(result.has_value());
  QVERIFY(createStake(f.host, f.stakes, result->stake, result->draws));
  const StakeRecord stake = f.file().read(StakeOrigin::End, -1);
  const auto cells = stakeCells(stake);
  // Draw 101 and 2,4,6,30,31,32 share 2, 4 and 6, giving three hits and the matched cell "2 4 6".
  QCOMPARE(cells[kStakeColDrawn], std::string("2;4;6;8;10;12"));
  QCOMPARE(cells[kStakeColHits], std::string("3"));
  QCOMPARE(cells[kStakeColMatched], std::string("2 4 6"));
  QCOMPARE(cells[kStakeColProfit], std::string("4.00"));
  QCOMPARE(cells[kStakeColSample], std::string("55"));
  const StakeRowLook look = stakeRowLook(stake);
  QVERIFY(look.tint == (Rgb{234, 255, 234}));
  QCOMPARE(look.profitable, std::optional<bool>(true));  // green
  QVERIFY(isMatchedNumber(stake, 6) && !isMatchedNumber(stake, 30));  // 6 bold blue, 30 plain
  QVERIFY(f.host.boxes.empty());
}

void StakeDialogsTest::multiStakeDialog() {
  test::StakesFixture f;
  MultiStakeDialog d(f.host, multiStakeForm(101));
  QCOMPARE(d.objectName(), QString("TFormMulti"));
  QCOMPARE(d.windowTitle(), QString("Добавление мультиставки"));
  QCOMPARE(d.commentBox()->text(), QString("Ставка \"вручную\""));
  QCOMPARE(d.drawBox()->value(), 101);
  QCOMPARE(d.drawsBox()->value(), 1);
  d.commentBox()->clear();
  d.accept();
  QCOMPARE(f.host.texts(BoxKind::Error), std::vector<std::string>{"Необходимо ввести комментарий!"});
  QVERIFY(d.result() != QDialog::Accepted);

  // Stakes for three combinations on two draws each: separators between, one check at the end.
  whenDialogOpens<MultiStakeDialog>([](MultiStakeDialog* m) {
    m->drawsBox()->setValue(2);
    m->commentBox()->setText("Пакет");
    m->accept();
  });
  const auto form = runMultiStakeDialog(nullptr, f.host, 101);
  QVERIFY(form.has_value());
  const std::vector<TCombData> combs = {{{1, 2, 3, 4, 5, 6}}, {{2, 4, 6, 8, 10, 12}}, {{7, 8, 9, 10, 11, 12}}};
  StakeRecord pattern = manualStake(f.registry, form->draw, {}, static_cast<std::int32_t>(combs.size()));
  pattern.setComment(form->comment);
  QVERIFY(createStakesFor(f.host, f.stakes, pattern, std::span<const TCombData>(combs), form->draws));
  // Each combination is staked on draws 101 and 102 in turn, grouped by combination, with -1 where
  // the separators stand. Index 4 is therefore the second combination on draw 101, which equals
  // that draw, hence six hits.
  QCOMPARE(f.draws(), (std::vector<std::int32_t>{101, -1, 102, -1, 101, -1, 102, -1, 101, -1, 102}));
  QCOMPARE(f.all()[4].hits(), 6);
  QCOMPARE(f.all()[4].comment(), std::string("Пакет"));
  QVERIFY(!f.all()[2].isChecked());  // draw 102 is not in the archive
}

void StakeDialogsTest::deleteByConditionThroughTheFilterDialog() {
  test::StakesFixture f;
  for (const auto& n : {test::numbers({20, 21, 22, 23, 24, 25}), test::numbers({2, 21, 22, 23, 24, 25}),
                        test::numbers({2, 4, 6, 23, 24, 25})})
    f.file().append(manualStake(f.registry, 101, n, 0));
  f.file().append(separatorRecord());
  f.file().append(manualStake(f.registry, 150, test::numbers({1, 2, 3, 4, 5, 6}), 0));
  // Against draw 101 the three stakes have 0, 1 and 3 hits; the stake on draw 150 and the
  // separator are not counted, so three are checked.
  QCOMPARE(checkStakes(f.host, f.stakes), std::optional<std::int64_t>(3));

  StakeFilterDialog d;
  QCOMPARE(d.objectName(), QString("TFormStakeFilter"));
  QCOMPARE(d.windowTitle(), QString("Удаление по условию"));
  QCOMPARE(d.comparisonBox()->count(), 5);
  QCOMPARE(d.comparisonBox()->itemText(3), QString("Менее [ < ]"));
  QCOMPARE(d.hitsBox()->maximum(), 6);

  whenDialogOpens<StakeFilterDialog>([](StakeFilterDialog* dialog) {
    dialog->comparisonBox()->setCurrentIndex(3);
    dialog->hitsBox()->setValue(1);
    dialog->accept();
  });
  const auto value = runStakeFilterDialog(nullptr);
  // The value matches index 3 in the high byte and hits 1 in the low byte, the form passed to
  // unpackStakeCondition below.
  QCOMPARE(value, std::optional<std::uint16_t>(0x0103));
  // "Менее [ < ] 1": the stake with no hit and the unchecked one go; the separator stays.
  QCOMPARE(deleteStakesWhere(f.host, f.stakes, unpackStakeCondition(*value)), std::optional<std::int64_t>(2));
  std::vector<int> hits;
  // Separators (Kind 0) have no hits, so they are marked 99 to keep their place in the list; the
  // survivors are the 1-hit and 3-hit stakes, then the separator.
  for (const auto& r : f.all()) hits.push_back(r.Kind == 0 ? 99 : r.hits());
  QCOMPARE(hits, (std::vector<int>{1, 3, 99}));
  QVERIFY(f.host.boxes.empty());
}

QTEST_MAIN(StakeDialogsTest)
#include "stake_dialogs_test.moc"
