#pragma once
// "Описание методики расчета" (TFormFilterHelp): what a statistic method is when the program has no
// manual to open on the method's page — its code, group, flags and title.

#include <QDialog>


class QTextBrowser;

namespace tombaro {
class TStatList;
}

namespace tombaro::ui {

class FilterHelpDialog : public QDialog {
  Q_OBJECT
 public:
  FilterHelpDialog(const TStatList& registry, std::size_t entry, QWidget* parent = nullptr);

  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace tombaro::ui
