/*
 * Builds the help window's toolbar and text browser over the manual's folder and wires them
 * together. showPage resolves a link with an optional anchor against the folder, and currentLink
 * maps the shown page back to such a link. The back and forward buttons follow the browser's
 * history signals. The search field drives find, which wraps round the page once. The folder's
 * style sheet is read once at construction and becomes the default for every page.
 */
#include "help/help_window.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/paths.h"
#include "base/strings.h"
#include "qt_host.h"

namespace tombaro::ui {

namespace {
constexpr const char* kManualStyleSheet = "style.css";
}  // namespace

HelpWindow::HelpWindow(std::filesystem::path manualFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(manualFolder)) {
  setObjectName("TFormHelp");
  setWindowTitle(qs(str(Str::HelpCaption)));
  resize(820, 640);

  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* contents = toolButton(qs(str(Str::HelpContents)), qs(str(Str::HelpContentsHint)), "btnContents");
  back_ = toolButton(qs(str(Str::HelpBack)), qs(str(Str::HelpBackHint)), "btnBack");
  forward_ = toolButton(qs(str(Str::HelpForward)), qs(str(Str::HelpForwardHint)), "btnForward");
  // The standard back and forward keys press these buttons, which are wired to the browser's
  // history below.
  back_->setShortcut(QKeySequence::Back);
  forward_->setShortcut(QKeySequence::Forward);
  bar->addWidget(contents);
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addSpacing(16);
  bar->addWidget(new QLabel(qs(str(Str::HelpFind)), this));
  search_ = new QLineEdit(this);
  search_->setObjectName("edSearch");
  search_->setToolTip(qs(str(Str::HelpFindHint)));
  search_->setClearButtonEnabled(true);
  bar->addWidget(search_, 1);
  auto* next = toolButton(qs(str(Str::HelpFindNext)), {}, "btnFindNext");
  auto* previous = toolButton(qs(str(Str::HelpFindPrevious)), {}, "btnFindPrevious");
  bar->addWidget(next);
  bar->addWidget(previous);
  searchResult_ = new QLabel(this);
  searchResult_->setObjectName("lblSearchResult");
  bar->addWidget(searchResult_);
  layout->addLayout(bar);

  browser_ = new QTextBrowser(this);
  browser_->setObjectName("tbHelp");
  browser_->setOpenExternalLinks(false);  // the manual is read here alone, never by another program
  // The search path lets relative links and images in the pages resolve against the manual's
  // folder.
  browser_->setSearchPaths({QString::fromStdString(folder_.string())});
  // The text browser does not follow the pages' <link> to their style sheet: it is every page's.
  QFile style(QString::fromStdString((folder_ / kManualStyleSheet).string()));
  // A missing or unreadable style sheet is skipped, and the pages show with the browser's
  // defaults.
  if (style.open(QIODevice::ReadOnly)) browser_->document()->setDefaultStyleSheet(QString::fromUtf8(style.readAll()));
  layout->addWidget(browser_, 1);

  connect(contents, &QToolButton::clicked, this, &HelpWindow::showContents);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  // Both start disabled, because the browser reports availability only once its history changes.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(search_, &QLineEdit::returnPressed, this, [this] { find(search_->text()); });
  connect(next, &QToolButton::clicked, this, [this] { find(search_->text()); });
  connect(previous, &QToolButton::clicked, this, [this] { find(search_->text(), true); });
  // Editing the search text clears an earlier not-found note.
  connect(search_, &QLineEdit::textChanged, searchResult_, &QLabel::clear);
  auto* findKey = new QShortcut(QKeySequence::Find, this);
  connect(findKey, &QShortcut::activated, this, [this] {
    search_->setFocus();
    search_->selectAll();
  });
}

QToolButton* HelpWindow::toolButton(const QString& text, const QString& hint, const char* name) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

void HelpWindow::showPage(const QString& link) {
  // indexOf gives -1 without a '#', and left(-1) returns the whole string, so a link without an
  // anchor names the whole file.
  const qsizetype hash = link.indexOf('#');
  // The file part is resolved against the manual's folder; for "a.html#x" the url points to a.html
  // in that folder, and the fragment x is added below.
  QUrl url = QUrl::fromLocalFile(QDir(QString::fromStdString(folder_.string())).absoluteFilePath(link.left(hash)));
  if (hash >= 0) url.setFragment(link.mid(hash + 1));
  browser_->setSource(url);
  // A not-found note belongs to the previous page.
  searchResult_->clear();
  // Calling show, raise and activateWindow together brings an already open but hidden or covered
  // window to the front.
  show();
  raise();
  activateWindow();
}

void HelpWindow::showContents() { showPage(kManualIndexPage); }

bool HelpWindow::find(const QString& text, bool backward) {
  // An empty text finds nothing and leaves the result label as it was.
  if (text.isEmpty()) return false;
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  bool found = browser_->find(text, flags);
  if (!found) {
    // Round the page's end (or start) once.
    QTextCursor cursor = browser_->textCursor();
    // A forward search restarts from the start and a backward one from the end, with a single
    // retry, so a text absent from the page ends as not found instead of looping.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    browser_->setTextCursor(cursor);
    found = browser_->find(text, flags);
  }
  // The label only shows text on failure; a match clears it.
  searchResult_->setText(found ? QString() : qs(str(Str::HelpNotFound)));
  return found;
}

QString HelpWindow::currentLink() const {
  const QUrl source = browser_->source();
  // Reverses showPage: the local file is made relative to the folder, and the fragment is appended
  // again after "#".
  QString link = QDir(QString::fromStdString(folder_.string())).relativeFilePath(source.toLocalFile());
  if (source.hasFragment()) link += "#" + source.fragment();
  return link;
}

}  // namespace tombaro::ui
