/*
 * Edits one filter item through a FilterEditorFields value. The constructor builds the controls,
 * show copies the fields into them, fields reads them back, and item turns them into a TFilterItem
 * through filterItemOf. accept checks the fields with checkFilterEditor. On a refusal it reports
 * the message through the host and focuses the named control instead of closing. Key presses on
 * the two text boxes are screened, and updateEnabled enables the weight controls only as the level
 * mode and the override box allow.
 */
#include "filters/filter_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "base/strings.h"
#include "filters/stats_selection.h"
#include "main/main_window.h"
#include "qt_host.h"
#include "stats/stat_list.h"
#include "views/draw_stats.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

namespace {
QComboBox* combo(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  return c;
}

// The dialog itself is passed as the filter, so its eventFilter sees each key press before the
// line edit does.
QLineEdit* filteredEdit(const char* name, QWidget* parent, QObject* keyFilter) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->installEventFilter(keyFilter);
  return e;
}

// Coefficients run from -1e6 to 1e6 with 4 decimals and step by 0.1.
QDoubleSpinBox* coefficient(const char* name, QWidget* parent) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(name);
  s->setRange(-1e6, 1e6);
  s->setDecimals(4);
  s->setSingleStep(0.1);
  return s;
}

QString label(Str id) { return qs(str(id)); }
}  // namespace

FilterDialog::FilterDialog(const TStatList& registry, const std::vector<std::pair<QString, int>>& methods,
                           const FilterEditorFields& fields, Host& host, QWidget* parent)
    : QDialog(parent), registry_(registry), host_(host) {
  setObjectName("TFormFilter");
  setWindowTitle(label(Str::FilterEditorCaption));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  method_ = combo("cbDrawsStatType", this);
  // Each item carries its registry entry as data; show selects by that data, not by position.
  for (const auto& [text, entry] : methods) method_->addItem(text, entry);
  form->addRow(label(Str::EditorMethodLabel), method_);
  length_ = filteredEdit("edDrawsLen", this, this);
  form->addRow(label(Str::EditorLengthLabel), length_);
  sortColumn_ = combo("cbDrawsSortOrder", this);
  // The item's index is the column number; fields reads it back directly as sortColumn.
  for (int c = 0; c < kStatColumns; ++c) sortColumn_->addItem(qs(statColumnCaption(c)));
  form->addRow(label(Str::EditorSortLabel), sortColumn_);
  direction_ = combo("cbDirection", this);
  // Index 0 is top-down and 1 is bottom-up; fields maps index 1 to bottomUp. The same 0/1 scheme
  // gives delete or keep for the filter mode.
  direction_->addItems({label(Str::DirectionTopDown), label(Str::DirectionBottomUp)});
  form->addRow(label(Str::EditorDirectionLabel), direction_);
  filterMode_ = combo("cbFilterMode", this);
  filterMode_->addItems({label(Str::FilterModeDelete), label(Str::FilterModeKeep)});
  form->addRow(label(Str::EditorFilterModeLabel), filterMode_);
  multiSelect_ = new QCheckBox(label(Str::EditorMultiSelect), this);
  multiSelect_->setObjectName("cbMultiSelect");
  form->addRow(multiSelect_);
  levelMode_ = combo("cbLevelMode", this);
  for (int m = 0; m < kLevelModes; ++m) levelMode_->addItem(qs(levelModeTitle(m)));
  form->addRow(label(Str::EditorLevelModeLabel), levelMode_);
  levelValue_ = filteredEdit("edLevelValue", this, this);
  form->addRow(label(Str::EditorLevelValueLabel), levelValue_);
  stopMode_ = combo("cbStopMode", this);
  for (int m = 0; m < kStopModes; ++m) stopMode_->addItem(qs(stopModeTitle(m)));
  form->addRow(label(Str::EditorStopModeLabel), stopMode_);
  stopValue_ = new QSpinBox(this);
  stopValue_->setObjectName("edStopValue");
  // The stop value is at least 1, with no bound below int's maximum.
  stopValue_->setRange(1, std::numeric_limits<int>::max());
  form->addRow(label(Str::EditorStopValueLabel), stopValue_);

  auto* weights = new QGroupBox(label(Str::EditorWeightsGroup), this);
  auto* weightsForm = new QFormLayout(weights);
  override_ = new QCheckBox(label(Str::EditorWeightsOverride), weights);
  override_->setObjectName("cbCDLOverride");
  weightsForm->addRow(override_);
  count_ = coefficient("edCount", weights);
  deviation_ = coefficient("edDeviation", weights);
  level_ = coefficient("edLevel", weights);
  weightsForm->addRow(label(Str::EditorWeightCount), count_);
  weightsForm->addRow(label(Str::EditorWeightDeviation), deviation_);
  weightsForm->addRow(label(Str::EditorWeightLevel), level_);
  usePercents_ = new QCheckBox(label(Str::EditorUsePercents), weights);
  usePercents_->setObjectName("cbUsePercents");
  useAbsValues_ = new QCheckBox(label(Str::EditorUseAbsValues), weights);
  useAbsValues_->setObjectName("cbUseAbsValues");
  weightsForm->addRow(usePercents_);
  weightsForm->addRow(useAbsValues_);
  layout->addWidget(weights);

  layout->addWidget(okCancelButtons(this));

  // The fields are shown before the connects, so filling the controls does not call updateEnabled
  // once per control. The explicit call then sets the starting enabled state.
  show(fields);
  connect(levelMode_, &QComboBox::currentIndexChanged, this, &FilterDialog::updateEnabled);
  connect(override_, &QCheckBox::toggled, this, &FilterDialog::updateEnabled);
  updateEnabled();
}

void FilterDialog::show(const FilterEditorFields& f) {
  // findData gives -1 when the method is not in the list, which leaves the combo with no
  // selection, and fields then reports method -1.
  method_->setCurrentIndex(method_->findData(f.method));
  length_->setText(qs(f.lengthText));
  sortColumn_->setCurrentIndex(f.sortColumn);
  direction_->setCurrentIndex(f.bottomUp ? 1 : 0);
  filterMode_->setCurrentIndex(f.keep ? 1 : 0);
  multiSelect_->setChecked(f.multiSelect);
  levelMode_->setCurrentIndex(f.levelMode);
  levelValue_->setText(qs(f.levelText));
  stopMode_->setCurrentIndex(f.stopMode);
  stopValue_->setValue(f.stopValue);
  override_->setChecked(f.cdlOverride);
  count_->setValue(static_cast<double>(f.cdl.count));
  deviation_->setValue(static_cast<double>(f.cdl.deviation));
  level_->setValue(static_cast<double>(f.cdl.level));
  usePercents_->setChecked(f.cdl.usePercents);
  useAbsValues_->setChecked(f.cdl.useAbsValues);
}

FilterEditorFields FilterDialog::fields() const {
  FilterEditorFields f;
  f.method = method_->currentIndex() >= 0 ? method_->currentData().toInt() : -1;
  f.lengthText = ss(length_->text());
  f.sortColumn = sortColumn_->currentIndex();
  f.bottomUp = direction_->currentIndex() == 1;
  f.keep = filterMode_->currentIndex() == 1;
  f.multiSelect = multiSelect_->isChecked();
  f.levelMode = levelMode_->currentIndex();
  f.levelText = ss(levelValue_->text());
  f.stopMode = stopMode_->currentIndex();
  f.stopValue = stopValue_->value();
  f.cdlOverride = override_->isChecked();
  // The brace order must match the member order of cdl: count, deviation, level, usePercents,
  // useAbsValues.
  f.cdl = {count_->value(), deviation_->value(), level_->value(), usePercents_->isChecked(),
           useAbsValues_->isChecked()};
  return f;
}

TFilterItem FilterDialog::item() const { return filterItemOf(fields(), registry_); }

void FilterDialog::updateEnabled() {
  const FilterEditorFields f = fields();
  // The override box depends only on the level mode, while the coefficients depend on the whole
  // set of fields, including the override box.
  override_->setEnabled(weightOverrideAvailable(f.levelMode));
  const bool coefficients = weightCoefficientsEnabled(f);
  for (QWidget* w : std::initializer_list<QWidget*>{count_, deviation_, level_, usePercents_, useAbsValues_})
    w->setEnabled(coefficients);
}

// A refusal naming a control not listed here gets nullptr, so accept shows the message without
// moving focus.
QWidget* FilterDialog::control(FilterEditorControl c) const {
  switch (c) {
    case FilterEditorControl::Method: return method_;
    case FilterEditorControl::Length: return length_;
    case FilterEditorControl::LevelMode: return levelMode_;
    case FilterEditorControl::LevelValue: return levelValue_;
    case FilterEditorControl::StopMode: return stopMode_;
  }
  return nullptr;
}

void FilterDialog::accept() {
  // An empty optional means the fields are acceptable and the dialog closes.
  if (const auto refusal = checkFilterEditor(fields(), registry_)) {
    host_.error(refusal->message);
    if (QWidget* w = control(refusal->control)) w->setFocus();
    return;
  }
  QDialog::accept();
}

bool FilterDialog::eventFilter(QObject* watched, QEvent* event) {
  // Only the two line edits are screened. A key with empty event text passes through, because the
  // loop below checks nothing.
  if (event->type() == QEvent::KeyPress && (watched == length_ || watched == levelValue_)) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // A single refused character drops the whole key press, because returning true consumes the
    // event.
    for (const QChar c : text)
      if (!filterEditorKeyAccepted(c.unicode())) return true;  // the key is dropped
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<TFilterItem> editFilter(MainWindow& window, const TFilterItem& item) {
  const StatsSelection selection = statsSelection(window);
  FilterEditorContext context;
  // The context gets only the registry entries, in list order, while the dialog also gets the
  // display texts.
  for (const auto& [text, entry] : selection.methods) context.methodList.push_back(entry);
  context.currentMethod = selection.currentEntry;
  context.sampleLength = selection.sampleLength;
  context.workingWeights = window.workspace().registry.weights();
  FilterDialog dialog(window.workspace().registry, selection.methods, filterEditorFields(item, context), window.host(),
                      &window);
  // Cancelling gives nullopt. Otherwise the item is built from fields that accept has already
  // checked.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.item();
}

}  // namespace tombaro::ui
