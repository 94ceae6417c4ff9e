/*
 * Builds an analysis tab's method combo box and length spin box, and decides when the tab's
 * compute callback runs. Choosing a method or pressing Enter in the length box goes through
 * computeNow, and the views' refresh goes through refresh. The callback asks needsCompute, which
 * compares the archive size, offset, length and selected entry with the memory of the last
 * computation. Resetting that memory defers a skipped computation, because the next needsCompute
 * then answers true.
 */
#include "widgets/method_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include "base/strings.h"
#include "main/main_window.h"
#include "stats/method_manual.h"
#include "views/view_settings.h"
#include "widgets/action_button.h"

namespace tombaro::ui {

MethodPicker::MethodPicker(MainWindow& window, MainTab tab, const MethodPickerNames& names,
                           std::function<void(bool force)> compute, QWidget* parent)
    : QObject(parent),
      window_(window),
      tab_(tab),
      lengthKey_(names.lengthKey),
      graphMethods_(names.graphMethods),
      compute_(std::move(compute)) {
  if (names.list) {
    methods_ = new QComboBox(parent);
    methods_->setObjectName(names.list);
    methods_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    methods_->setMaxVisibleItems(30);
    methods_->setToolTip(qs(str(names.listHint)));
    methods_->setStatusTip(methods_->toolTip());
    connect(methods_, &QComboBox::currentIndexChanged, this, [this] { computeNow(); });
  }
  length_ = new QSpinBox(parent);
  length_->setObjectName(names.length);
  length_->setRange(1, kViewLengthMax);
  length_->setValue(names.lengthKey.defaultValue);
  length_->setToolTip(qs(str(names.lengthHint)));
  length_->setStatusTip(length_->toolTip());
  onEnterKey(length_, [this] { computeNow(); });
}

void MethodPicker::addTo(QHBoxLayout* row) const {
  if (methods_) row->addWidget(methods_, 1);
  row->addWidget(length_);
}

int MethodPicker::selectedEntry() const {
  if (!methods_) return 0;
  const QVariant data = methods_->currentData(Qt::UserRole);
  // The result is -1 when the list is empty or the current item carries no entry.
  return data.isValid() ? data.toInt() : -1;
}

int MethodPicker::length() const { return length_->value(); }

bool MethodPicker::fill() {
  if (!methods_) return false;
  const TStatList& registry = window_.workspace().registry;
  const int before = methods_->currentIndex();
  const int entryBefore = selectedEntry();
  {
    // Signals are blocked so that clearing and refilling does not run computeNow for each
    // intermediate index; the caller decides from the return value whether to compute.
    const QSignalBlocker block(methods_);
    methods_->clear();
    for (int entry : registry.methodList(graphMethods_)) {
      const auto e = static_cast<std::size_t>(entry);
      methods_->addItem(qs(registry.displayTitle(e, true)), entry);
      methods_->setItemData(methods_->count() - 1, qs(methodSummary(*registry.entry(e).StatClass)), Qt::ToolTipRole);
    }
    // This keeps the old position, not the old entry: if a method before it left the list, index 3
    // now names the method that used to be at index 4.
    if (methods_->count() > 0) methods_->setCurrentIndex(before >= 0 && before < methods_->count() ? before : 0);
  }
  return selectedEntry() != entryBefore;
}

void MethodPicker::computeNow() {
  // Chosen while a long operation lets the window work: computed at the next refresh.
  if (!window_.host().notBusy()) {
    // A busy host skips computing, and the reset memory makes the next refresh compute even when
    // it is unforced.
    memory_.reset();
    return;
  }
  try {
    compute_(false);
  } catch (const std::exception& e) {
    window_.host().error(e.what());
  }
}

bool tabShown(MainWindow& window, MainTab tab) {
  return window.controller().tabVisible(tab) && window.mainTabs()->currentWidget() == window.tabPage(tab);
}

void MethodPicker::refresh(bool force) {
  if (tabShown(window_, tab_)) {
    compute_(force);
  } else if (force) {
    memory_.reset();  // computed afresh once the tab is shown again
  }
}

bool MethodPicker::needsCompute(bool force) {
  const DrawArchive& archive = window_.workspace().archive;
  return memory_.needsCompute(force, archive.size(), archive.offset(), length(), selectedEntry());
}

void MethodPicker::restoreLength(const LayoutFile& layout) {
  length_->setValue(storedViewLength(layout, lengthKey_));
}

void MethodPicker::saveLength(const LayoutFile& layout) const { layout.set(lengthKey_, length_->value()); }

}  // namespace tombaro::ui
