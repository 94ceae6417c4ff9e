#pragma once
// The script list ("lvScript") as a virtual table: one row per line of the current script, the
// comment, the options' display text and the seven filters in their canonical text. A row's cells
// are made from its line the first time they are painted and kept until the script or the method
// registry changes; a separator row is empty.

#include <QAbstractTableModel>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "scripts/script.h"
#include "scripts/script_line.h"

namespace tombaro {
class TStatList;
}

namespace tombaro::ui {

class ScriptListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  ScriptListModel(const Script& script, const TStatList& registry, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The row count follows the script's line count (which clears the selection) when it differs;
  // otherwise every row is painted again, the selection kept.
  void follow();
  // Every row is made again from its line (the registry's method codes changed).
  void repaint();

 private:
  using Cells = std::array<std::string, kScriptColumns>;
  const Cells& cells(int row) const;

  const Script& script_;
  const TStatList& registry_;
  int rows_ = 0;
  mutable std::vector<std::optional<Cells>> cells_;
};

}  // namespace tombaro::ui
