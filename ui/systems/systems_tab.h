#pragma once
// The systems tab ("Системы"): the catalogue list with the buttons of its commands.

#include <QWidget>
#include <vector>

#include "systems/system_list_model.h"

class QAction;
class QTableView;

namespace tombaro::ui {

class SystemsTab : public QWidget {
  Q_OBJECT
 public:
  SystemsTab(SystemsCatalogue& systems, std::function<std::string()> userMail, const std::vector<QAction*>& buttons,
             QAction* properties, QWidget* parent = nullptr);

  QTableView* list() const { return list_; }
  SystemListModel* model() const { return model_; }
  // The entries of the selected rows, in list order.
  std::vector<tSystemInfo> selected() const;
  // The focused row's entry; nullptr when no row is focused.
  const tSystemInfo* focused() const;
  // Fills the list again and focuses the catalogue's focused id.
  void reload();

 private:
  SystemsCatalogue& systems_;
  QTableView* list_ = nullptr;
  SystemListModel* model_ = nullptr;
};

}  // namespace tombaro::ui
