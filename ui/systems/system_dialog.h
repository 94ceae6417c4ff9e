#pragma once
// "Система" (TFormSystem): a wheel system's entry and combinations. Editable for a new system or
// the user's own; read-only otherwise (every field read-only, no normalising, no OK button, the
// focus on "Закрыть"). Leaving the combinations field normalises it; OK runs the checks in their
// order and puts the focus on the field that failed.

#include <QDialog>

#include "base/host.h"
#include "wheels/system_form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tombaro::ui {

class SystemDialog : public QDialog {
  Q_OBJECT
 public:
  SystemDialog(Host& host, const tSystemData& system, bool readOnly, QWidget* parent = nullptr);

  // The entry as read back from the fields.
  tSystemData system() const;

  QLineEdit* title() const { return title_; }
  QPlainTextEdit* descr() const { return descr_; }
  QLineEdit* author() const { return author_; }
  QLineEdit* url() const { return url_; }
  QPushButton* urlButton() const { return urlButton_; }
  QPlainTextEdit* combs() const { return combs_; }
  QLineEdit* nums() const { return nums_; }
  QLineEdit* clen() const { return clen_; }
  QLineEdit* olap() const { return olap_; }
  QLineEdit* created() const { return created_; }
  QLineEdit* csize() const { return csize_; }
  QLineEdit* downloads() const { return downloads_; }
  QLineEdit* lastDownload() const { return last_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* closeButton() const { return close_; }

  // The combinations field as leaving it leaves it; "Числа:" and "Комбинаций:" follow.
  void normalise();
  // Checks the fields; closes the dialog only when they pass.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCombsMenu(const QPoint& at);
  QWidget* fieldWidget(SystemField field) const;

  Host& host_;
  tSystemInfo original_;
  bool readOnly_;
  QLineEdit* title_ = nullptr;
  QPlainTextEdit* descr_ = nullptr;
  QLineEdit* author_ = nullptr;
  QLineEdit* url_ = nullptr;
  QPushButton* urlButton_ = nullptr;
  QPlainTextEdit* combs_ = nullptr;
  QLineEdit* nums_ = nullptr;
  QLineEdit* clen_ = nullptr;
  QLineEdit* olap_ = nullptr;
  QLineEdit* created_ = nullptr;
  QLineEdit* csize_ = nullptr;
  QLineEdit* downloads_ = nullptr;
  QLineEdit* last_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace tombaro::ui
