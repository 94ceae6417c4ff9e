#pragma once
// The method list with the stretch length beside it, as an analysis tab shows it (statistics,
// graphs; the number card, layout and week views take the same): the list holds the registry's
// methods as the method lists show them (graph methods only, for a graph tab), each item carrying
// its registry entry. Choosing a method or pressing Enter in the length box computes the tab at
// once (unless a long operation runs: then at the next refresh); the analysis views' refresh
// computes it only while its tab is the one shown; and an unforced computation is skipped when the
// archive, the offset, the length and the method are those of the last one.
//
//   picker_ = new MethodPicker(window, MainTab::Week, {...}, [this](bool force) { compute(force); }, this);
//   picker_->addTo(topRow);

#include <QObject>
#include <functional>

#include "base/layout_file.h"
#include "shell/main_tabs.h"
#include "views/draw_stats.h"

class QComboBox;
class QHBoxLayout;
class QSpinBox;
class QWidget;

namespace tombaro::ui {

class MainWindow;

// The tab is the one the user sees: the analysis views compute only then.
bool tabShown(MainWindow& window, MainTab tab);

struct MethodPickerNames {
  const char* list;        // "cbDrawsStatType"; nullptr: the stretch length alone (layout, week days)
  const char* length;      // "edDrawsStatLen"
  Str listHint;
  Str lengthHint;
  const LayoutKey& lengthKey;  // where the length is kept
  bool graphMethods = false;   // graph methods only
};

class MethodPicker : public QObject {
  Q_OBJECT
 public:
  // `compute(force)` is the tab's computation; it asks needsCompute(force) first.
  MethodPicker(MainWindow& window, MainTab tab, const MethodPickerNames& names, std::function<void(bool force)> compute,
               QWidget* parent);

  QComboBox* methodList() const { return methods_; }  // nullptr for the stretch length alone
  QSpinBox* lengthField() const { return length_; }
  // The list, stretching, then the length box.
  void addTo(QHBoxLayout* row) const;

  // The registry entry of the selected method, -1 when none is selected (0 without a list).
  int selectedEntry() const;
  int length() const;

  // Fills the list again, keeping the selected position when it is still in the list (the first
  // method on a first fill). True when another method is selected there now.
  bool fill();
  // Computes now, as when the user chose a method: a failure is shown in a box.
  void computeNow();
  // The analysis views' refresh: computes only while the tab is the one shown; a forced refresh
  // of a hidden tab makes it compute when it shows again.
  void refresh(bool force);
  // False when an unforced computation would repeat the last one.
  bool needsCompute(bool force);

  void restoreLength(const LayoutFile& layout);
  void saveLength(const LayoutFile& layout) const;

 private:
  MainWindow& window_;
  MainTab tab_;
  const LayoutKey& lengthKey_;
  bool graphMethods_;
  std::function<void(bool)> compute_;
  QComboBox* methods_ = nullptr;
  QSpinBox* length_ = nullptr;
  DrawStatsMemory memory_;
};

}  // namespace tombaro::ui
