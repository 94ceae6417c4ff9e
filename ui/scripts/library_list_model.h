#pragma once
// The online script catalogue's list ("lvOnlineScripts"): one row per entry, thirteen columns;
// the row icon tells public from private scripts.

#include <QAbstractTableModel>
#include <QIcon>

#include "scripts/script_library.h"

namespace tombaro::ui {

class LibraryListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit LibraryListModel(const ScriptLibrary& library, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The list was fetched again or a row changed.
  void reload();

 private:
  const ScriptLibrary& library_;
  QIcon publicIcon_;
  QIcon privateIcon_;
};

}  // namespace tombaro::ui
