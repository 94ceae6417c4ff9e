/*
 * Builds the dialog that generates a new combination list from stored generation settings: a mode
 * list, a parameter line with a file-browse button, and a check for keeping the parameters.
 * modeChanged enables the parameter line and the browse button only for the modes that use them.
 * It runs once at the end of construction so the first state matches the stored mode. settings()
 * and saveParameters() read the controls back after the dialog closes.
 */
#include "combs/gen_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/strings.h"
#include "combs/comb_commands.h"
#include "combs/generation.h"
#include "qt_host.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

GenDialog::GenDialog(const GenerationSettings& stored, Host& host, QWidget* parent) : QDialog(parent), host_(host) {
  setObjectName("TFormGenCombs");
  setWindowTitle(qs(str(Str::GenDialogCaption)));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);

  grid->addWidget(new QLabel(qs(str(Str::GenModeLabel)), this), 0, 0);
  mode_ = new QComboBox(this);
  mode_->setObjectName("cbCombsGenerateMode");
  // The order of the items sets each mode's index, which is what settings() returns and what
  // kGenerateAnyOf and kGenerateFromFile are compared with in modeChanged.
  for (Str title : {Str::GenModeAll, Str::GenModeAnyOf, Str::GenModeOnlyFrom, Str::GenModeWithout, Str::GenModeFromFile})
    mode_->addItem(qs(str(title)));
  grid->addWidget(mode_, 0, 1, 1, 2);

  grid->addWidget(new QLabel(qs(str(Str::GenParamLabel)), this), 1, 0);
  parameters_ = new QLineEdit(this);
  parameters_->setObjectName("edCombsGenerateParam");
  parameters_->setMaxLength(255);
  parameters_->setToolTip(qs(str(Str::GenParamHint)));
  parameters_->setStatusTip(parameters_->toolTip());
  grid->addWidget(parameters_, 1, 1);
  browse_ = new QPushButton("...", this);
  browse_->setObjectName("btnBrowse");
  browse_->setFixedWidth(32);
  grid->addWidget(browse_, 1, 2);
  grid->setColumnMinimumWidth(1, 380);

  save_ = new QCheckBox(qs(str(Str::GenSaveParameters)), this);
  save_->setObjectName("cbSaveParameters");
  layout->addWidget(save_);

  layout->addWidget(okCancelButtons(this));

  // A stored mode outside 0..kGenerationModes-1 falls back to item 0. This is set before the
  // connect below, so it does not call modeChanged; the explicit call at the end does that.
  mode_->setCurrentIndex(stored.mode >= 0 && stored.mode < kGenerationModes ? stored.mode : 0);
  parameters_->setText(qs(stored.parameters));
  connect(mode_, &QComboBox::currentIndexChanged, this, &GenDialog::modeChanged);
  connect(browse_, &QPushButton::clicked, this, &GenDialog::chooseFile);
  modeChanged();
}

GenerationSettings GenDialog::settings() const { return {mode_->currentIndex(), ss(parameters_->text())}; }

bool GenDialog::saveParameters() const { return save_->isChecked(); }

void GenDialog::modeChanged() {
  const int mode = mode_->currentIndex();
  // Every mode whose index is at least kGenerateAnyOf takes parameters; the modes before it leave
  // the line disabled.
  parameters_->setEnabled(mode >= kGenerateAnyOf);
  browse_->setEnabled(mode == kGenerateFromFile);
}

void GenDialog::chooseFile() {
  // The picker starts from whatever the parameter line holds now.
  FileChoice choice = combinationFileChoice();
  choice.initialPath = ss(parameters_->text());
  // When chooseOpenFile gives no file, the parameter line keeps its text.
  if (const auto file = host_.chooseOpenFile(choice)) parameters_->setText(qs(*file));
}

}  // namespace tombaro::ui
