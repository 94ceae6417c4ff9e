#pragma once
// The help window: the manual's pages in a text browser, with the contents, back and forward, and
// a search in the page shown. One window per main window; it stays open beside it.
//
//   help->showPage("methods-matrix.html#COLN");

#include <QWidget>
#include <filesystem>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace tombaro::ui {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(std::filesystem::path manualFolder, QWidget* parent);

  // Shows a page of the manual, with an anchor after "#", and brings the window up.
  void showPage(const QString& link);
  void showContents();
  // Selects the next (or previous) occurrence of the text in the page; false when there is none.
  bool find(const QString& text, bool backward = false);

  QTextBrowser* browser() const { return browser_; }
  QLineEdit* searchField() const { return search_; }
  // The page shown, relative to the manual's folder, with its anchor: "statistics.html#columns".
  QString currentLink() const;

 private:
  QToolButton* toolButton(const QString& text, const QString& hint, const char* name);

  std::filesystem::path folder_;
  QTextBrowser* browser_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* searchResult_ = nullptr;
  QToolButton* back_ = nullptr;
  QToolButton* forward_ = nullptr;
};

}  // namespace tombaro::ui
