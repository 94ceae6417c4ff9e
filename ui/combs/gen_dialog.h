#pragma once
// "Создание нового списка комбинаций" (TFormGenCombs): the generation mode, its parameters (the
// user's numbers or a list file chosen with "..."), and whether to keep them as the defaults.

#include <QDialog>

#include "base/host.h"
#include "model/settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tombaro::ui {

class GenDialog : public QDialog {
  Q_OBJECT
 public:
  GenDialog(const GenerationSettings& stored, Host& host, QWidget* parent = nullptr);

  GenerationSettings settings() const;
  bool saveParameters() const;

  QComboBox* mode() const { return mode_; }
  QLineEdit* parameters() const { return parameters_; }
  QPushButton* browse() const { return browse_; }
  QCheckBox* save() const { return save_; }

 private:
  void modeChanged();
  void chooseFile();

  Host& host_;
  QComboBox* mode_ = nullptr;
  QLineEdit* parameters_ = nullptr;
  QPushButton* browse_ = nullptr;
  QCheckBox* save_ = nullptr;
};

}  // namespace tombaro::ui
