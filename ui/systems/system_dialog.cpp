/*
 * Builds and runs the dialog that shows or edits a wheel system. It has text fields for the title,
 * description, author and address, a plain-text editor for the combinations, and a grid of number
 * fields, some always read-only. The fields are filled from systemFormValues and read back through
 * systemFromForm together with the info kept at construction. Edits to the combinations are
 * normalised on focus loss, paste and load: the text is rewritten and the numbers and line counts
 * recomputed. accept normalises and checks the form; on a problem it reports it and focuses the
 * field instead of closing. In read-only mode every field is locked, OK is hidden, and accept only
 * rejects.
 */
#include "systems/system_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "base/files.h"
#include "base/strings.h"
#include "qt_host.h"
#include "wheels/system_text.h"

namespace tombaro::ui {

namespace {

QString label(Str id) { return qs(str(id)); }

QLineEdit* lineEdit(const char* name, QWidget* parent, bool digitsOnly = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  // The validator accepts any run of digits, empty text included.
  if (digitsOnly) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
  return e;
}

QLineEdit* readOnlyEdit(const char* name, QWidget* parent) {
  auto* e = lineEdit(name, parent);
  e->setReadOnly(true);
  return e;
}

FileChoice textFileChoice(Str title) {
  // One filter for text files, with txt as the default suffix.
  return {str(title), {{str(Str::WheelsFormFiles), "*.txt"}}, "txt", ""};
}

}  // namespace

SystemDialog::SystemDialog(Host& host, const tSystemData& system, bool readOnly, QWidget* parent)
    : QDialog(parent), host_(host), original_(system.info), readOnly_(readOnly) {
  setObjectName("TFormSystem");
  setWindowTitle(label(Str::WheelsFormCaption));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  title_ = lineEdit("edTitle", this);
  form->addRow(label(Str::WheelsFormTitle), title_);
  descr_ = new QPlainTextEdit(this);
  descr_->setObjectName("edDescr");
  descr_->setTabChangesFocus(true);
  descr_->setFixedHeight(fontMetrics().lineSpacing() * 4 + 12);
  form->addRow(label(Str::WheelsFormDescr), descr_);
  author_ = lineEdit("edAuthor", this);
  form->addRow(label(Str::WheelsFormAuthor), author_);
  auto* urlRow = new QHBoxLayout;
  url_ = lineEdit("edURL", this);
  urlButton_ = new QPushButton("...", this);
  urlButton_->setObjectName("btnURL");
  urlButton_->setToolTip(label(Str::WheelsFormOpenUrl));
  urlRow->addWidget(url_);
  urlRow->addWidget(urlButton_);
  form->addRow(label(Str::WheelsFormUrl), urlRow);

  combs_ = new QPlainTextEdit(this);
  combs_->setObjectName("edCombs");
  combs_->setTabChangesFocus(true);
  combs_->setLineWrapMode(QPlainTextEdit::NoWrap);
  combs_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The dialog filters the editor's events so it can normalise the text when the editor loses
  // focus.
  combs_->installEventFilter(this);
  combs_->setMinimumHeight(fontMetrics().lineSpacing() * 10);
  form->addRow(label(Str::WheelsFormCombs), combs_);

  auto* numbers = new QGridLayout;
  nums_ = lineEdit("edNums", this, true);
  clen_ = readOnlyEdit("edCLen", this);
  olap_ = lineEdit("edOlap", this, true);
  created_ = readOnlyEdit("edCreated", this);
  csize_ = readOnlyEdit("edCSize", this);
  downloads_ = readOnlyEdit("edDownloads", this);
  last_ = readOnlyEdit("edLast", this);
  const std::pair<Str, QLineEdit*> cells[] = {
      {Str::WheelsFormNums, nums_},       {Str::WheelsFormCLen, clen_},           {Str::WheelsFormOlap, olap_},
      {Str::WheelsFormCreated, created_}, {Str::WheelsFormCsize, csize_},         {Str::WheelsFormDownloads, downloads_},
      {Str::WheelsFormLast, last_}};
  // Seven cells in rows of 3, 2 and 2. Indexes 0–2 go to row 0, 3–4 to row 1 and 5–6 to row 2;
  // e.g. i = 4 is row 1, column 1, with its label at grid column 2 and its field at column 3.
  for (int i = 0; i < 7; ++i) {
    const int row = i < 3 ? 0 : (i < 5 ? 1 : 2);
    const int col = i < 3 ? i : (i < 5 ? i - 3 : i - 5);
    numbers->addWidget(new QLabel(label(cells[i].first), this), row, col * 2);
    numbers->addWidget(cells[i].second, row, col * 2 + 1);
  }
  layout->addLayout(numbers);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(label(Str::ButtonOk), QDialogButtonBox::AcceptRole);
  close_ = buttons->addButton(label(readOnly ? Str::ButtonClose : Str::ButtonCancel), QDialogButtonBox::RejectRole);
  close_->setToolTip(label(Str::WheelsFormCloseHint));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  const SystemFormValues v = systemFormValues(system);
  title_->setText(qs(v.title));
  descr_->setPlainText(qs(v.descr));
  author_->setText(qs(v.author));
  url_->setText(qs(v.url));
  combs_->setPlainText(qs(v.combs));
  nums_->setText(qs(v.nums));
  clen_->setText(qs(v.clen));
  olap_->setText(qs(v.olap));
  created_->setText(qs(v.created));
  csize_->setText(qs(v.csize));
  downloads_->setText(qs(v.downloads));
  last_->setText(qs(v.lastDownload));

  // The open button is enabled only while the address has non-blank text, both at first and after
  // each edit.
  urlButton_->setEnabled(!url_->text().trimmed().isEmpty());
  connect(url_, &QLineEdit::textChanged, this, [this](const QString& t) { urlButton_->setEnabled(!t.trimmed().isEmpty()); });
  connect(urlButton_, &QPushButton::clicked, this, [this] { host_.openAddress(ss(url_->text().trimmed())); });
  connect(combs_, &QPlainTextEdit::customContextMenuRequested, this, &SystemDialog::showCombsMenu);

  if (readOnly_) {
    // clen, created, csize, downloads and last are read-only from construction; these are the
    // remaining editable line edits.
    for (QLineEdit* e : {title_, author_, url_, nums_, olap_}) e->setReadOnly(true);
    descr_->setReadOnly(true);
    combs_->setReadOnly(true);
    ok_->hide();
    close_->setDefault(true);
    close_->setFocus();
  } else {
    ok_->setDefault(true);
    title_->setFocus();
  }
  resize(640, 560);
}

tSystemData SystemDialog::system() const {
  SystemFormValues v;
  v.title = ss(title_->text());
  v.descr = ss(descr_->toPlainText());
  v.author = ss(author_->text());
  v.url = ss(url_->text());
  v.combs = ss(combs_->toPlainText());
  v.nums = ss(nums_->text());
  v.clen = ss(clen_->text());
  v.olap = ss(olap_->text());
  v.created = ss(created_->text());
  v.csize = ss(csize_->text());
  v.downloads = ss(downloads_->text());
  v.lastDownload = ss(last_->text());
  // Every field is read back as text, read-only ones included, and merged with the original info
  // by systemFromForm.
  return systemFromForm(v, original_);
}

void SystemDialog::normalise() {
  if (readOnly_) return;
  const NormalisedSystem n = normaliseSystemText(ss(combs_->toPlainText()));
  // The text is replaced only when normalising changed it, since setPlainText resets the cursor
  // and the undo history.
  if (qs(n.text) != combs_->toPlainText()) combs_->setPlainText(qs(n.text));
  // nums and csize take the counts that normaliseSystemText returns for the normalised text.
  nums_->setText(QString::number(n.nums));
  csize_->setText(QString::number(n.lines));
}

QWidget* SystemDialog::fieldWidget(SystemField field) const {
  switch (field) {
    case SystemField::Title: return title_;
    case SystemField::Nums: return nums_;
    case SystemField::Olap: return olap_;
    case SystemField::Author: return author_;
    case SystemField::Descr: return descr_;
    case SystemField::Combs: return combs_;
  }
  // Reached only for a value outside the listed cases; the title then gets the focus.
  return title_;
}

void SystemDialog::accept() {
  // In read-only mode, an accept closes the dialog as a rejection.
  if (readOnly_) return reject();
  // While the editor still has focus, its focus-out normalisation has not run, so it runs here
  // before the check sees the text.
  if (combs_->hasFocus()) normalise();
  if (const auto problem = checkSystemForm(system())) {
    host_.error(problem->message);
    fieldWidget(problem->field)->setFocus();
    return;
  }
  QDialog::accept();
}

bool SystemDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == combs_ && event->type() == QEvent::FocusOut && !readOnly_) {
    // Not while its own context menu takes the focus.
    if (!QApplication::activePopupWidget()) normalise();
  }
  // The event is never consumed, so the editor still handles its focus-out as usual.
  return QDialog::eventFilter(watched, event);
}

void SystemDialog::showCombsMenu(const QPoint& at) {
  QMenu menu(this);
  QAction* copy = menu.addAction(label(Str::WheelsFormCopy));
  QAction* paste = menu.addAction(label(Str::WheelsFormPaste));
  QAction* selectAll = menu.addAction(label(Str::WheelsFormSelectAll));
  menu.addSeparator();
  QAction* load = menu.addAction(label(Str::WheelsFormLoad));
  QAction* save = menu.addAction(label(Str::WheelsFormSave));
  // Paste needs an editable field and a non-empty clipboard, and load needs an editable field.
  // Copy, select all and save are always offered.
  paste->setEnabled(!readOnly_ && !QApplication::clipboard()->text().isEmpty());
  load->setEnabled(!readOnly_);
  QAction* chosen = menu.exec(combs_->mapToGlobal(at));
  if (chosen == copy) {
    // selectedText returns line breaks as U+2029 paragraph separators; they become newlines for
    // the clipboard. With no selection, the whole text is copied.
    const QString selected = combs_->textCursor().selectedText().replace(QChar(0x2029), '\n');
    QApplication::clipboard()->setText(selected.isEmpty() ? combs_->toPlainText() : selected);
  } else if (chosen == paste) {
    combs_->insertPlainText(QApplication::clipboard()->text());
    // Pasted and loaded text is normalised at once rather than when the editor next loses focus.
    normalise();
  } else if (chosen == selectAll) {
    combs_->selectAll();
  } else if (chosen == load) {
    if (const auto file = host_.chooseOpenFile(textFileChoice(Str::WheelsFormLoad))) {
      // An unreadable file is reported by name and leaves the editor unchanged.
      if (const auto text = readTextFile(*file)) {
        combs_->setPlainText(qs(*text));
        normalise();
      } else {
        host_.error(strf(Str::WheelsFileReadError, *file));
      }
    }
  } else if (chosen == save) {
    if (const auto file = host_.chooseSaveFile(textFileChoice(Str::WheelsFormSave))) {
      try {
        // The file gets systemTextForSending of the editor's text. A write error is reported and
        // does not escape the menu handler.
        writeTextFileAtomic(*file, systemTextForSending(ss(combs_->toPlainText())));
      } catch (const std::exception& e) {
        host_.error(e.what());
      }
    }
  }
}

}  // namespace tombaro::ui
