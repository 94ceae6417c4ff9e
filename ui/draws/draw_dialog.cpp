/*
 * Edits one draw: its number, its numbers as text, and its date and time. The constructor fills
 * the controls from the draw it is given. The overridden `accept` builds a new draw with
 * `drawFromForm` and closes only when that succeeds. `runDrawDialog` returns the new record, or
 * nothing on Cancel.
 */
#include "draws/draw_dialog.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "archive/draw_form.h"
#include "base/error.h"
#include "base/strings.h"
#include "qt_host.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

namespace {
// Puts the same text in the tool tip and in the status bar tip.
void hint(QWidget* w, Str text) {
  w->setToolTip(qs(str(text)));
  w->setStatusTip(qs(str(text)));
}
}  // namespace

DrawDialog::DrawDialog(Host& host, const std::string& title, const TDrawData& draw, QWidget* parent)
    : QDialog(parent), host_(host), draw_(draw) {
  setObjectName("TFormDraw");
  setWindowTitle(qs(str(Str::DrawFormCaption)));
  auto* layout = new QVBoxLayout(this);

  auto* heading = new QLabel(qs(title), this);
  heading->setObjectName("lblTitle");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);

  layout->addWidget(new QLabel(qs(str(Str::DrawFormNumberLabel)), this));
  number_ = new QSpinBox(this);
  number_->setObjectName("edDrawNumber");
  // A draw number outside `kMinDrawNumber..kMaxDrawNumber` is clamped by the spin box.
  number_->setRange(kMinDrawNumber, kMaxDrawNumber);
  number_->setValue(draw.Number);
  hint(number_, Str::DrawFormNumberHint);
  layout->addWidget(number_);

  layout->addWidget(new QLabel(qs(str(Str::DrawFormValuesLabel)), this));
  // `drawFormNumbersText` turns the draw's numbers into the text that the user edits.
  numbers_ = new QLineEdit(qs(drawFormNumbersText(draw)), this);
  numbers_->setObjectName("edDrawValues");
  hint(numbers_, Str::DrawFormValuesHint);
  layout->addWidget(numbers_);

  layout->addWidget(new QLabel(qs(str(Str::DrawFormDateLabel)), this));
  auto* when = new QHBoxLayout;
  date_ = new QDateEdit(this);
  date_->setObjectName("edDrawDate");
  date_->setCalendarPopup(true);
  date_->setDisplayFormat("dd.MM.yyyy");
  hint(date_, Str::DrawFormDateHint);
  time_ = new QTimeEdit(this);
  time_->setObjectName("edDrawTime");
  time_->setDisplayFormat("HH:mm");
  hint(time_, Str::DrawFormTimeHint);
  // A draw with a date shows that day at 00:00, since only the day is taken from the serial date.
  if (const auto serial = drawFormDate(draw)) {
    const Ymd d = ymdFromSerial(*serial);
    date_->setDate(QDate(d.year, d.month, d.day));
    time_->setTime(QTime(0, 0));
  } else {
    // A draw without a date: now.
    date_->setDate(QDate::currentDate());
    time_->setTime(QTime::currentTime());
  }
  when->addWidget(date_, 1);
  when->addWidget(time_);
  layout->addLayout(when);

  layout->addWidget(okCancelButtons(this));
  // The focus starts in the numbers box, which is the field usually edited.
  numbers_->setFocus();
}

// Skips `QDialog::accept` when the form is rejected, so the dialog stays open and `exec` does not
// return.
void DrawDialog::accept() {
  const QDate d = date_->date();
  try {
    // `draw_` is assigned only if `drawFromForm` returns; when it throws, `draw_` keeps its
    // earlier value.
    draw_ = drawFromForm(number_->value(), ss(numbers_->text()), serialFromYmd(d.year(), d.month(), d.day()));
  } catch (const Error& e) {
    // The error text is shown and the focus goes back to the numbers, where the wrong input is
    // most likely to be.
    host_.error(e.what());
    numbers_->setFocus();
    return;
  }
  QDialog::accept();
}

std::optional<TDrawData> runDrawDialog(QWidget* parent, Host& host, const TDrawData& draw) {
  DrawDialog dialog(host, str(Str::DrawFormTitle), draw, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The record is read after `exec` has returned Accepted, so it is the one that `accept` built.
  return dialog.draw();
}

}  // namespace tombaro::ui
