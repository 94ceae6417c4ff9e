#pragma once
// The wheel systems list ("lvSystems"): one row per catalogue entry, eleven columns; the row icon
// tells whether the system is downloaded and whether it is the user's own or has no author e-mail.

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <functional>
#include <string>

#include "wheels/systems.h"

namespace tombaro::ui {

class SystemListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // `userMail` is asked at every paint (the settings may change).
  SystemListModel(const SystemsCatalogue& systems, std::function<std::string()> userMail, QObject* parent = nullptr);

  static constexpr int kColumns = 11;
  // Designed widths of the columns (0: the list's default).
  static int designedWidth(int column);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The list was filled again or its files changed.
  void reload();

 private:
  const SystemsCatalogue& systems_;
  std::function<std::string()> userMail_;
  std::array<QIcon, 6> icons_;  // downloaded or not x own, without author e-mail, other
};

}  // namespace tombaro::ui
