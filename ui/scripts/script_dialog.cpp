/*
 * Edits one script line through a form. The constructor builds the comment field, the options
 * group and one row per filter (label, field, "..." button), then fills them with showForm from
 * the parsed line. form() reads every control back into a ScriptLineForm, and line() composes the
 * text from it. The filter editor is reached by a filter's button or, through eventFilter, by a
 * double click on its field; accept lets the dialog close only once checkScriptLineForm finds
 * nothing to refuse.
 */
#include "scripts/script_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/strings.h"
#include "qt_host.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

namespace {
QString label(Str id) { return qs(str(id)); }

// Sets the same text as the tooltip and as the status-bar tip.
void hint(QWidget* w, Str text) {
  w->setToolTip(label(text));
  w->setStatusTip(label(text));
}

// A field of a line: no "|" and no line break can be typed or pasted into it.
QLineEdit* lineField(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  // The validator rejects every keystroke or paste that would put a "|" or a line break in the
  // field; the pattern allows an empty field.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression("[^|\\r\\n]*"), e));
  return e;
}

QCheckBox* checkBox(const char* name, Str text, QWidget* parent) {
  auto* c = new QCheckBox(label(text), parent);
  c->setObjectName(name);
  return c;
}
}  // namespace

ScriptDialog::ScriptDialog(const TStatList& registry, FilterEditor editFilter, Host& host, std::string_view line,
                           std::int32_t drawsExcludeBox, QWidget* parent)
    : QDialog(parent), registry_(registry), editFilter_(std::move(editFilter)), host_(host) {
  setObjectName("TFormScript");
  setWindowTitle(label(Str::ScriptFormCaption));
  auto* layout = new QVBoxLayout(this);

  layout->addWidget(new QLabel(label(Str::ScriptCommentsLabel), this));
  comments_ = lineField("edComments", this);
  hint(comments_, Str::ScriptCommentsHint);
  layout->addWidget(comments_);

  auto* options = new QGroupBox(label(Str::ScriptOptionsGroup), this);
  options->setObjectName("gbOptions");
  auto* optionsForm = new QFormLayout(options);
  startKind_ = new QComboBox(options);
  startKind_->setObjectName("cbStartCombsType");
  for (int k = 0; k < kStartKinds; ++k) startKind_->addItem(qs(startKindItem(k)));
  optionsForm->addRow(label(Str::ScriptStartLabel), startKind_);
  drawsExclude_ = new QSpinBox(options);
  drawsExclude_->setObjectName("edDrawsExclude");
  // The range is set before showForm runs, so a value from the line above kMaxDrawsExclude is
  // clamped to it by the spin box.
  drawsExclude_->setRange(0, kMaxDrawsExclude);
  hint(drawsExclude_, Str::ScriptExcludeHint);
  optionsForm->addRow(label(Str::ScriptExcludeLabel), drawsExclude_);
  resultMode_ = new QComboBox(options);
  resultMode_->setObjectName("cbResultCombsMode");
  for (int m = 0; m < kResultModes; ++m) resultMode_->addItem(qs(resultModeItem(m)));
  optionsForm->addRow(new QLabel(label(Str::ScriptResultLabel), options));
  optionsForm->addRow(resultMode_);
  clearStakes_ = checkBox("cbClearStakes", Str::ScriptClearStakesBox, options);
  newOnly_ = checkBox("cbNewOnly", Str::ScriptNewOnlyBox, options);
  optionsForm->addRow(clearStakes_);
  optionsForm->addRow(newOnly_);
  layout->addWidget(options);

  auto* filtersBox = new QGroupBox(label(Str::ScriptFiltersGroup), this);
  filtersBox->setObjectName("gbFilters");
  auto* grid = new QGridLayout(filtersBox);
  for (int i = 0; i < kFiltersPerLine; ++i) {
    const std::string n = std::to_string(i + 1);
    auto* edit = lineField(("edFilter" + n).c_str(), filtersBox);
    edit->setMinimumWidth(420);
    // The dialog watches each filter field so that eventFilter can turn a double click into
    // opening the filter editor.
    edit->installEventFilter(this);
    auto* button = new QPushButton("...", filtersBox);
    button->setObjectName(qs("btnFilter" + n));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("...") + 16);
    hint(button, Str::ScriptFilterButtonHint);
    // i is captured by value, so each button opens the editor on its own field.
    connect(button, &QPushButton::clicked, this, [this, i] { editFilterField(i); });
    grid->addWidget(new QLabel(qs(strf(Str::ScriptFilterLabel, i + 1)), filtersBox), i, 0);
    grid->addWidget(edit, i, 1);
    grid->addWidget(button, i, 2);
    filters_[static_cast<std::size_t>(i)] = edit;
    buttons_[static_cast<std::size_t>(i)] = button;
  }
  layout->addWidget(filtersBox);

  layout->addWidget(okCancelButtons(this));

  // Filling comes last because showForm writes into every control, and all of them must exist by
  // now.
  showForm(scriptLineForm(line, drawsExcludeBox));
}

void ScriptDialog::showForm(const ScriptLineForm& form) {
  comments_->setText(qs(form.comment));
  startKind_->setCurrentIndex(form.options.startKind);
  drawsExclude_->setValue(form.options.drawsExclude);
  resultMode_->setCurrentIndex(form.options.resultMode);
  clearStakes_->setChecked(form.options.clearStakes);
  newOnly_->setChecked(form.options.newOnly);
  for (int i = 0; i < kFiltersPerLine; ++i) filter(i)->setText(qs(form.filters[static_cast<std::size_t>(i)]));
}

ScriptLineForm ScriptDialog::form() const {
  ScriptLineForm f;
  f.comment = ss(comments_->text());
  // The combo index is stored as it stands, so item k of the start and result lists is option
  // value k; showForm relies on the same mapping in reverse.
  f.options.startKind = static_cast<std::uint8_t>(startKind_->currentIndex());
  f.options.drawsExclude = drawsExclude_->value();
  f.options.resultMode = static_cast<std::uint8_t>(resultMode_->currentIndex());
  f.options.clearStakes = clearStakes_->isChecked();
  f.options.newOnly = newOnly_->isChecked();
  for (int i = 0; i < kFiltersPerLine; ++i) f.filters[static_cast<std::size_t>(i)] = ss(filter(i)->text());
  return f;
}

std::string ScriptDialog::line() const { return scriptLineOf(form()); }

QLineEdit* ScriptDialog::field(int index) const { return index == 0 ? comments_ : filter(index - 1); }

void ScriptDialog::editFilterField(int i) {
  // Without an editor, the button and the double click do nothing.
  if (!editFilter_) return;
  const TFilterItem item = parseFilterText(ss(filter(i)->text().trimmed()), registry_);
  // When the editor is cancelled, the field keeps the user's text untouched; otherwise it gets the
  // edited item's canonical text, which may differ from what was typed.
  if (const auto edited = editFilter_(item)) filter(i)->setText(qs(filterText(*edited, registry_)));
}

void ScriptDialog::accept() {
  if (const auto refusal = checkScriptLineForm(form())) {
    host_.error(refusal->message);
    // refusal->field counts 0 for the comment and 1..7 for the filters, as field() maps them; the
    // dialog stays open with the focus there.
    field(refusal->field)->setFocus();
    return;
  }
  QDialog::accept();
}

bool ScriptDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < kFiltersPerLine; ++i) {
      if (watched == filter(i)) {
        editFilterField(i);
        // Returning true consumes the double click, so the field does not also handle it itself.
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<std::string> editScriptLine(const std::string& caption, std::string_view line, std::int32_t drawsExcludeBox,
                                          const TStatList& registry, ScriptDialog::FilterEditor editFilter, Host& host,
                                          QWidget* parent) {
  ScriptDialog dialog(registry, std::move(editFilter), host, line, drawsExcludeBox, parent);
  // The caption replaces the title the constructor set.
  dialog.setWindowTitle(qs(caption));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The line is composed only after accept has passed its checks.
  return dialog.line();
}

}  // namespace tombaro::ui
