/*
 * Edits a draft of the registry's method marks, titles and display options taken from
 * favouritesDraft. Nothing reaches the registry until accept applies the draft together with the
 * names file, so cancelling drops every change. Each tree node stores its registry entry (-1 on
 * group nodes) and its group in item data roles, and every handler reads these back to find what
 * to change. Handlers change the draft first and then redraw items through showEntry. Import and
 * export go through the host's file choosers behind a busy scope.
 */
#include "filters/manager_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/strings.h"
#include "qt_host.h"
#include "stats/method_manual.h"
#include "stats/stat_list.h"
#include "stats/stat_types.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

namespace {
constexpr int kEntryRole = Qt::UserRole;      // registry entry of an entry node
constexpr int kGroupRole = Qt::UserRole + 1;  // group of every node

// One file filter for *.flt names files with the default extension flt; the other fields are left
// empty.
FileChoice namesFileChoice() { return {{}, {{str(Str::NamesFileFilter), "*.flt"}}, "flt", {}}; }
}  // namespace

ManagerDialog::ManagerDialog(TStatList& registry, std::filesystem::path namesFile, Host& host,
                             std::function<void(std::size_t)> describe, QWidget* parent)
    : QDialog(parent), registry_(registry), namesFile_(std::move(namesFile)), host_(host),
      describe_(std::move(describe)), draft_(favouritesDraft(registry)) {
  setObjectName("TFormManager");
  setWindowTitle(qs(str(Str::ManagerCaption)));
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qs(str(Str::ManagerLabel)), this));

  auto* middle = new QHBoxLayout;
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("tvFilters");
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  middle->addWidget(tree_, 1);
  auto* buttons = new QVBoxLayout;
  // The buttons are found again later by object name through button(), so these names must match
  // the ones in the connects; findChild returns nullptr for an unknown name.
  const std::pair<const char*, Str> actions[] = {
      {"btnUnmarkAll", Str::ManagerUnmarkAll}, {"btnMarkAll", Str::ManagerMarkAll},
      {"btnUnmarkGroup", Str::ManagerUnmarkGroup}, {"btnMarkGroup", Str::ManagerMarkGroup},
      {"btnRename", Str::ManagerRename},       {"btnRestore", Str::ManagerRestore},
      {"btnDescription", Str::ManagerDescription}, {"btnImport", Str::ManagerImport},
      {"btnExport", Str::ManagerExport}};
  for (const auto& [name, caption] : actions) {
    auto* b = new QPushButton(qs(str(caption)), this);
    b->setObjectName(name);
    // With autoDefault off, focusing one of these buttons does not make it the button that Enter
    // presses.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  middle->addLayout(buttons);
  layout->addLayout(middle, 1);

  total_ = new QLabel(qs(strf(Str::ManagerTotal, registry.count())), this);
  total_->setObjectName("lblTotal");
  layout->addWidget(total_);

  auto* options = new QGroupBox(qs(str(Str::ManagerOptionsGroup)), this);
  auto* optionsLayout = new QVBoxLayout(options);
  ordered_ = new QCheckBox(qs(str(Str::ManagerOrdered)), options);
  ordered_->setObjectName("cbOrdered");
  showGroupName_ = new QCheckBox(qs(str(Str::ManagerShowGroupName)), options);
  showGroupName_->setObjectName("cbShowGroupName");
  showMethodFlags_ = new QCheckBox(qs(str(Str::ManagerShowMethodFlags)), options);
  showMethodFlags_->setObjectName("cbShowMethodFlags");
  for (QCheckBox* c : {ordered_, showGroupName_, showMethodFlags_}) optionsLayout->addWidget(c);
  // The options start from the draft and are written back into it only in accept.
  ordered_->setChecked(draft_.ordered);
  showGroupName_->setChecked(draft_.showGroupName);
  showMethodFlags_->setChecked(draft_.showMethodFlags);
  layout->addWidget(options);

  layout->addWidget(okCancelButtons(this));

  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { itemClicked(item); });
  connect(button("btnUnmarkAll"), &QPushButton::clicked, this, [this] { markAllEntries(false); });
  connect(button("btnMarkAll"), &QPushButton::clicked, this, [this] { markAllEntries(true); });
  connect(button("btnUnmarkGroup"), &QPushButton::clicked, this, [this] { markCurrentGroup(false); });
  connect(button("btnMarkGroup"), &QPushButton::clicked, this, [this] { markCurrentGroup(true); });
  connect(button("btnRename"), &QPushButton::clicked, this, &ManagerDialog::rename);
  connect(button("btnRestore"), &QPushButton::clicked, this, &ManagerDialog::restore);
  connect(button("btnDescription"), &QPushButton::clicked, this, &ManagerDialog::describe);
  connect(button("btnImport"), &QPushButton::clicked, this, &ManagerDialog::importNames);
  connect(button("btnExport"), &QPushButton::clicked, this, &ManagerDialog::exportNames);
  buildTree();
}

QPushButton* ManagerDialog::button(const char* objectName) const { return findChild<QPushButton*>(objectName); }

void ManagerDialog::buildTree() {
  tree_->clear();
  const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
  for (const FavouritesGroup& g : favouritesTree(registry_)) {
    auto* node = new QTreeWidgetItem(tree_, {qs(groupNodeTitle(g.group))});
    node->setIcon(0, groupIcon);
    // With entry -1, the entry handlers ignore group nodes, while the group role still lets the
    // group buttons act when a group node is current.
    node->setData(0, kEntryRole, -1);
    node->setData(0, kGroupRole, g.group);
    for (std::size_t entry : g.entries) {
      auto* item = new QTreeWidgetItem(node);
      // The mark is drawn as a check box; a click anywhere on the node toggles it.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setData(0, kEntryRole, static_cast<int>(entry));
      item->setData(0, kGroupRole, g.group);
      item->setToolTip(0, qs(methodSummary(*registry_.entry(entry).StatClass)));
      showEntry(item);
    }
  }
}

void ManagerDialog::showEntry(QTreeWidgetItem* item) {
  // Only entry items may come here, because a group node's -1 would turn into a huge index.
  const auto entry = static_cast<std::size_t>(item->data(0, kEntryRole).toInt());
  item->setText(0, qs(draft_.titles[entry]));
  item->setCheckState(0, draft_.marks[entry] ? Qt::Checked : Qt::Unchecked);
}

QTreeWidgetItem* ManagerDialog::entryItem(std::size_t entry) const {
  for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* node = tree_->topLevelItem(g);
    for (int i = 0; i < node->childCount(); ++i)
      if (node->child(i)->data(0, kEntryRole).toInt() == static_cast<int>(entry)) return node->child(i);
  }
  return nullptr;
}

void ManagerDialog::itemClicked(QTreeWidgetItem* item) {
  // Group nodes and a null item give -1 and change nothing.
  const int entry = item ? item->data(0, kEntryRole).toInt() : -1;
  if (entry < 0) return;
  draft_.marks[static_cast<std::size_t>(entry)] = !draft_.marks[static_cast<std::size_t>(entry)];
  showEntry(item);
}

int ManagerDialog::currentEntry() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item ? item->data(0, kEntryRole).toInt() : -1;
}

// Both group and entry nodes carry the group role, so either kind of current node picks the group.
int ManagerDialog::currentGroup() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item ? item->data(0, kGroupRole).toInt() : -1;
}

void ManagerDialog::showEntries() {
  for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* node = tree_->topLevelItem(g);
    for (int i = 0; i < node->childCount(); ++i) showEntry(node->child(i));
  }
}

void ManagerDialog::markAllEntries(bool mark) {
  markAll(draft_, mark);
  showEntries();
}

void ManagerDialog::markCurrentGroup(bool mark) {
  const int group = currentGroup();
  if (group < 0) return;
  markGroup(draft_, registry_, group, mark);
  showEntries();
}

void ManagerDialog::rename() {
  const int entry = currentEntry();
  if (entry < 0) return;
  QTreeWidgetItem* item = tree_->currentItem();
  bool ok = false;
  const QString text = QInputDialog::getText(this, qs(str(Str::ManagerRenameTitle)), qs(str(Str::ManagerRenamePrompt)),
                                             QLineEdit::Normal, item->text(0), &ok);
  if (!ok) return;
  // Blank or empty text restores the default title; any other text is stored trimmed.
  if (text.trimmed().isEmpty()) restoreTitle(draft_, registry_, static_cast<std::size_t>(entry));
  else draft_.titles[static_cast<std::size_t>(entry)] = ss(text.trimmed());
  showEntry(item);
}

void ManagerDialog::restore() {
  const int entry = currentEntry();
  if (entry < 0) return;
  restoreTitle(draft_, registry_, static_cast<std::size_t>(entry));
  showEntry(tree_->currentItem());
}

void ManagerDialog::describe() {
  const int entry = currentEntry();
  if (entry >= 0 && describe_) describe_(static_cast<std::size_t>(entry));
}

void ManagerDialog::importNames() {
  FileChoice choice = namesFileChoice();
  const auto file = host_.chooseOpenFile(choice);
  if (!file) return;
  BusyScope busy(host_, str(Str::MsgPleaseWait));
  // The tree is redrawn only when importDraftTitles reports success.
  if (importDraftTitles(draft_, registry_, *file, host_)) showEntries();
}

void ManagerDialog::exportNames() {
  const auto file = host_.chooseSaveFile(namesFileChoice());
  if (!file) return;
  BusyScope busy(host_, str(Str::MsgPleaseWait));
  // Exports the draft's titles, not the registry's titles.
  exportDraftTitles(registry_, draft_, *file, host_);
}

// The check boxes are copied into the draft before it is applied. The inner braces end the busy
// scope before the dialog closes.
void ManagerDialog::accept() {
  draft_.ordered = ordered_->isChecked();
  draft_.showGroupName = showGroupName_->isChecked();
  draft_.showMethodFlags = showMethodFlags_->isChecked();
  {
    BusyScope busy(host_, str(Str::MsgPleaseWait));
    applyFavouritesDraft(registry_, draft_, namesFile_, host_);
  }
  QDialog::accept();
}

}  // namespace tombaro::ui
