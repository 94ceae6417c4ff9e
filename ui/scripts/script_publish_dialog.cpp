/*
 * Shows a script's catalogue properties from a tScriptData, either for editing or read-only. The
 * constructor fills every field from the data. data() copies the opened entry and overwrites only
 * what the form edits, so fields the form lacks pass through unchanged. In edit mode, accept hands
 * that result to checkScriptData with the catalogue access and closes only when no problem comes
 * back.
 */
#include "scripts/script_publish_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "qt_host.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

namespace {

// The title and author fields cut their text to this many characters.
constexpr int kMaxTextLength = 64;

QString label(Str id) { return qs(str(id)); }

// A group box " ... " holding two choices, the first checked unless `second`.
QGroupBox* choiceGroup(const char* name, Str caption, QRadioButton* first, QRadioButton* second, QWidget* parent) {
  auto* group = new QGroupBox(label(caption), parent);
  group->setObjectName(name);
  auto* layout = new QVBoxLayout(group);
  // Adding the buttons to the group's layout makes the group their parent, so the two buttons of
  // each group exclude each other and not the other group's buttons.
  layout->addWidget(first);
  layout->addWidget(second);
  return group;
}

QRadioButton* radio(const QString& caption, QWidget* parent) { return new QRadioButton(caption, parent); }

}  // namespace

ScriptPublishDialog::ScriptPublishDialog(Host& host, net::CatalogueAccess access, const tScriptData& data,
                                         const std::vector<LanguageInfo>& languages, const std::string& programName,
                                         bool readOnly, QWidget* parent)
    : QDialog(parent), host_(host), access_(std::move(access)), original_(data) {
  setObjectName("TFormScrPublic");
  setWindowTitle(label(Str::LibraryFormCaption));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  title_ = new QLineEdit(qs(data.title), this);
  title_->setObjectName("edTitle");
  title_->setMaxLength(kMaxTextLength);
  form->addRow(label(Str::LibraryFormTitle), title_);
  author_ = new QLineEdit(qs(data.author), this);
  author_->setObjectName("edClName");
  author_->setMaxLength(kMaxTextLength);
  form->addRow(label(Str::LibraryFormAuthor), author_);
  language_ = new QComboBox(this);
  language_->setObjectName("cbClLcid");
  for (const LanguageInfo& l : languages) language_->addItem(qs(l.name), l.id);
  const int chosen = language_->findData(data.language);
  // A language not in the offered list falls back to the built-in one, and to the first entry when
  // that is missing too, since findData gives -1 then.
  language_->setCurrentIndex(chosen >= 0 ? chosen : std::max(language_->findData(kBuiltinLanguage), 0));
  form->addRow(label(Str::LibraryFormLanguage), language_);

  public_ = radio(label(Str::LibraryFormPublic), this);
  private_ = radio(label(Str::LibraryFormPrivate), this);
  (data.isPublic ? public_ : private_)->setChecked(true);
  layout->addWidget(choiceGroup("rgViewMode", Str::LibraryFormViewMode, public_, private_, this));
  thisApp_ = radio(qs(strf(Str::LibraryFormThisApp, programName)), this);
  anyApp_ = radio(label(Str::LibraryFormAnyApp), this);
  (data.universal ? anyApp_ : thisApp_)->setChecked(true);
  layout->addWidget(choiceGroup("rgAppMode", Str::LibraryFormAppMode, thisApp_, anyApp_, this));

  layout->addWidget(new QLabel(label(Str::LibraryFormDescr), this));
  descr_ = new QPlainTextEdit(qs(data.description), this);
  descr_->setObjectName("edDescr");
  descr_->setTabChangesFocus(true);
  descr_->setMinimumHeight(fontMetrics().lineSpacing() * 6);
  layout->addWidget(descr_, 1);

  if (readOnly) {
    title_->setReadOnly(true);
    author_->setReadOnly(true);
    descr_->setReadOnly(true);
    // Combo boxes and radio buttons have no read-only state, so they are disabled instead.
    for (QWidget* w : std::initializer_list<QWidget*>{language_, public_, private_, thisApp_, anyApp_})
      w->setEnabled(false);
    QDialogButtonBox* buttons = closeButton(this);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Close)->setFocus();
  } else {
    QDialogButtonBox* buttons = okCancelButtons(this);
    // ok_ stays null in read-only mode; accept relies on that.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setToolTip(label(Str::LibraryFormSendHint));
    layout->addWidget(buttons);
    title_->setFocus();
  }
  resize(520, 460);
}

tScriptData ScriptPublishDialog::data() const {
  tScriptData d = original_;
  d.title = ss(title_->text());
  d.author = ss(author_->text());
  d.language = language_->currentData().toInt();
  d.isPublic = public_->isChecked();
  d.universal = anyApp_->isChecked();
  d.description = ss(descr_->toPlainText());
  return d;
}

void ScriptPublishDialog::accept() {
  // With no OK button, any accept closes the dialog as a reject.
  if (!ok_) return QDialog::reject();
  if (const auto problem = checkScriptData(access_, data())) {
    host_.error(problem->message);
    // Any problem that is not on the title is shown on the author field; its text is selected so
    // that typing replaces it.
    QLineEdit* field = problem->field == ScriptDataField::Title ? title_ : author_;
    field->setFocus();
    field->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace tombaro::ui
