#pragma once
// "Свойства сценария" (TFormScrPublic): what a script is published with. Editable to publish or
// replace: OK ("Отправить сценарий на сервер") runs the checks in their order (blank title, the
// title taken on the server, blank author) and keeps the dialog open with the focus on the field
// that failed. Read-only to show an entry's properties: every field locked, only "Закрыть".

#include <QDialog>
#include <vector>

#include "base/host.h"
#include "net/catalogue_request.h"
#include "scripts/script_library.h"
#include "shell/languages.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tombaro::ui {

class ScriptPublishDialog : public QDialog {
  Q_OBJECT
 public:
  // `languages`: those the program offers; `programName`: the program file's name without extension.
  ScriptPublishDialog(Host& host, net::CatalogueAccess access, const tScriptData& data,
                      const std::vector<LanguageInfo>& languages, const std::string& programName, bool readOnly,
                      QWidget* parent = nullptr);

  // What the fields say (the id of the entry opened).
  tScriptData data() const;

  QLineEdit* title() const { return title_; }
  QLineEdit* author() const { return author_; }
  QComboBox* language() const { return language_; }
  QRadioButton* publicButton() const { return public_; }
  QRadioButton* privateButton() const { return private_; }
  QRadioButton* thisAppButton() const { return thisApp_; }
  QRadioButton* anyAppButton() const { return anyApp_; }
  QPlainTextEdit* descr() const { return descr_; }
  QPushButton* okButton() const { return ok_; }

  void accept() override;

 private:
  Host& host_;
  net::CatalogueAccess access_;
  tScriptData original_;
  QLineEdit* title_ = nullptr;
  QLineEdit* author_ = nullptr;
  QComboBox* language_ = nullptr;
  QRadioButton* public_ = nullptr;
  QRadioButton* private_ = nullptr;
  QRadioButton* thisApp_ = nullptr;
  QRadioButton* anyApp_ = nullptr;
  QPlainTextEdit* descr_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace tombaro::ui
