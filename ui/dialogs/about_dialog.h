#pragma once
// The About dialog: the program's title, its versions, the data folder in use and links to the
// vendor's pages.

#include <QDialog>

namespace tombaro {
class AppController;
}

namespace tombaro::ui {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  AboutDialog(AppController& controller, QWidget* parent = nullptr);
};

}  // namespace tombaro::ui
