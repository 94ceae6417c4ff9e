#pragma once
// "Элемент сценария" (TFormScript): one line of a script — the comment, the options (start list,
// count of draws to exclude, result mode, the two stake flags) and up to seven filters, each
// edited in the filter editor through its "..." button or a double click on its field.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/host.h"
#include "scripts/script_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tombaro {
class TStatList;
}

namespace tombaro::ui {

class ScriptDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens the filter editor on an item; the edited item, or nullopt when cancelled.
  using FilterEditor = std::function<std::optional<TFilterItem>(const TFilterItem&)>;

  // `line` fills the controls ("" for a new line); `drawsExcludeBox` is the combination tab's
  // count of last draws to exclude, which "Кол-во тиражей:" shows unless the line has its own.
  ScriptDialog(const TStatList& registry, FilterEditor editFilter, Host& host, std::string_view line,
               std::int32_t drawsExcludeBox, QWidget* parent = nullptr);

  ScriptLineForm form() const;
  // The line the controls compose.
  std::string line() const;

  QLineEdit* comments() const { return comments_; }
  QComboBox* startKind() const { return startKind_; }
  QSpinBox* drawsExclude() const { return drawsExclude_; }
  QComboBox* resultMode() const { return resultMode_; }
  QCheckBox* clearStakes() const { return clearStakes_; }
  QCheckBox* newOnly() const { return newOnly_; }
  QLineEdit* filter(int i) const { return filters_[static_cast<std::size_t>(i)]; }
  QPushButton* filterButton(int i) const { return buttons_[static_cast<std::size_t>(i)]; }

  // Parses filter field i, opens the editor on it and puts its result back in canonical text.
  void editFilterField(int i);
  // Refuses a field that a script line cannot hold; accepts everything else.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showForm(const ScriptLineForm& form);
  QLineEdit* field(int index) const;  // 0 the comment, 1..7 the filters

  const TStatList& registry_;
  FilterEditor editFilter_;
  Host& host_;
  QLineEdit* comments_ = nullptr;
  QComboBox* startKind_ = nullptr;
  QSpinBox* drawsExclude_ = nullptr;
  QComboBox* resultMode_ = nullptr;
  QCheckBox* clearStakes_ = nullptr;
  QCheckBox* newOnly_ = nullptr;
  std::array<QLineEdit*, kFiltersPerLine> filters_{};
  std::array<QPushButton*, kFiltersPerLine> buttons_{};
};

// Runs the dialog with a caption ("Создание новой строки", "Редактирование строки"); the composed
// line on OK, nullopt when cancelled.
std::optional<std::string> editScriptLine(const std::string& caption, std::string_view line, std::int32_t drawsExcludeBox,
                                          const TStatList& registry, ScriptDialog::FilterEditor editFilter, Host& host,
                                          QWidget* parent);

}  // namespace tombaro::ui
