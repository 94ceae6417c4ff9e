/*
 * Shows an update offer in a read-only dialog: the current and the new version, a description, and
 * an install or cancel choice. Two local helpers build the read-only lines and the buttons with
 * hints. The constructor keeps each control in a member so that the accessors can reach it.
 * `askToInstall` runs the dialog modally and turns its result into a yes or no.
 */
#include "dialogs/update_informer.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/strings.h"
#include "qt_host.h"

namespace tombaro::ui {

namespace {
// A line the user can select and copy but cannot edit, named so that it can be found by its object
// name.
QLineEdit* readOnlyLine(const std::string& text, const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(qs(text), parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  return edit;
}

// A push button whose hint appears both as its tool tip and in the status bar.
QPushButton* button(Str caption, Str hint, const char* name, QWidget* parent) {
  auto* b = new QPushButton(qs(str(caption)), parent);
  b->setObjectName(name);
  b->setToolTip(qs(str(hint)));
  b->setStatusTip(qs(str(hint)));
  return b;
}
}  // namespace

UpdateInformer::UpdateInformer(const UpdateOffer& offer, QWidget* parent) : QDialog(parent) {
  setObjectName("TfrmUpdateInformer");
  setWindowTitle(qs(str(Str::UpdInformerCaption)));
  auto* layout = new QVBoxLayout(this);

  auto* versions = new QFormLayout;
  current_ = readOnlyLine(offer.currentVersion, "edCurrentVersion", this);
  // The new version shown is the offer's `data.verId`, while the current version comes from the
  // offer's `currentVersion`.
  new_ = readOnlyLine(offer.data.verId, "edNewVersion", this);
  versions->addRow(qs(str(Str::UpdCurrentVersion)), current_);
  versions->addRow(qs(str(Str::UpdNewVersion)), new_);
  layout->addLayout(versions);

  layout->addWidget(new QLabel(qs(str(Str::UpdVersionDescription)), this));
  description_ = new QPlainTextEdit(this);
  description_->setObjectName("mmDescription");
  description_->setReadOnly(true);
  description_->setPlainText(qs(offer.descriptionText));
  // Stretch factor 1 gives every extra height of the dialog to the description.
  layout->addWidget(description_, 1);

  auto* buttons = new QHBoxLayout;
  // The stretch pushes both buttons to the right edge.
  buttons->addStretch(1);
  install_ = button(Str::UpdInstallButton, Str::UpdInstallHint, "btnInstall", this);
  // As the default button, Install is what Enter presses.
  install_->setDefault(true);
  cancel_ = button(Str::ButtonCancel, Str::UpdCancelHint, "btnCancel", this);
  connect(install_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(install_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // This is only a first size; the layout still lets the user resize the dialog.
  resize(520, 400);
}

bool askToInstall(const UpdateOffer& offer, QWidget* parent) {
  UpdateInformer informer(offer, parent);
  // Accepted comes only from the Install button's `accept`; Cancel and closing the window both
  // give false.
  return informer.exec() == QDialog::Accepted;
}

}  // namespace tombaro::ui
