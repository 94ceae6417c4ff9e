#pragma once
// "Описание методики расчета" (TFormFilterHelp): the description of one statistic method — the
// link into the help file when there is one, else the method's code, group, flags and title.

#include <QDialog>

#include "base/host.h"

class QTextBrowser;

namespace tombaro {
class TStatList;
}

namespace tombaro::ui {

class FilterHelpDialog : public QDialog {
  Q_OBJECT
 public:
  FilterHelpDialog(const TStatList& registry, std::size_t entry, Host& host, QWidget* parent = nullptr);

  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace tombaro::ui
