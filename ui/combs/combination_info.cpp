#include "combs/combination_info.h"

#include <QObject>

#include "main/main_window.h"

namespace tombaro::ui {

namespace {
// Kept as a child of the window, so it lives as long as the window and either area may come first.
class InfoDialogHook : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  std::function<void(const TCombData&)> show;
};

constexpr const char* kHookName = "combinationInfoDialog";

InfoDialogHook* hook(MainWindow& window) {
  return window.findChild<InfoDialogHook*>(kHookName, Qt::FindDirectChildrenOnly);
}
}  // namespace

void setCombinationInfoDialog(MainWindow& window, std::function<void(const TCombData&)> show) {
  InfoDialogHook* h = hook(window);
  if (!h) {
    h = new InfoDialogHook(&window);
    h->setObjectName(kHookName);
  }
  h->show = std::move(show);
}

bool hasCombinationInfoDialog(MainWindow& window) {
  const InfoDialogHook* h = hook(window);
  return h && h->show;
}

void showCombinationInfo(MainWindow& window, const TCombData& comb) {
  if (InfoDialogHook* h = hook(window); h && h->show) h->show(comb);
}

}  // namespace tombaro::ui

#include "combination_info.moc"
