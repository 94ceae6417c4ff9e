#include "filters/stats_selection.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "main/main_window.h"
#include "qt_host.h"

namespace tombaro::ui {

namespace {
QComboBox* methodList(MainWindow& window) {
  return window.tabPage(MainTab::Statistics)->findChild<QComboBox*>("cbDrawsStatType");
}
}  // namespace

int selectedStatEntry(MainWindow& window) {
  const QComboBox* list = methodList(window);
  return list && list->currentIndex() >= 0 ? list->currentData().toInt() : -1;
}

StatsSelection statsSelection(MainWindow& window) {
  StatsSelection s;
  const TStatList& registry = window.workspace().registry;
  QWidget* tab = window.tabPage(MainTab::Statistics);
  if (auto* list = methodList(window); list && list->count() > 0) {
    for (int i = 0; i < list->count(); ++i) s.methods.emplace_back(list->itemText(i), list->itemData(i).toInt());
    if (list->currentIndex() >= 0) s.currentEntry = list->currentData().toInt();
  } else {
    for (int entry : registry.methodList(false))
      s.methods.emplace_back(qs(registry.displayTitle(static_cast<std::size_t>(entry), true)), entry);
  }

  s.sampleLength = window.controller().layout().get(layout::DrawsStatLen);
  if (auto* spin = tab->findChild<QSpinBox*>("edDrawsStatLen")) {
    s.sampleLength = spin->value();
  } else if (auto* edit = tab->findChild<QLineEdit*>("edDrawsStatLen")) {
    bool ok = false;
    if (const int v = edit->text().toInt(&ok); ok && v > 0) s.sampleLength = v;
  }
  return s;
}

}  // namespace tombaro::ui
