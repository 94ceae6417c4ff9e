#pragma once
// The settings dialog "Параметры системы": stake cost, the prize table, the matrix with its
// segments, the channel size and the weights of the column "Вес". It edits a copy of the analysis
// settings; config() gives the edited copy.

#include <QDialog>

#include "base/host.h"
#include "model/settings.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace tombaro::ui {

class ConfigDialog : public QDialog {
  Q_OBJECT
 public:
  ConfigDialog(const TConfigData& config, Host& host, QWidget* parent = nullptr);

  TConfigData config() const;

  QLineEdit* stakeCost() const { return stakeCost_; }
  QTableWidget* prizes() const { return prizes_; }
  QSpinBox* matrixCols() const { return matrixCols_; }
  QSpinBox* channelSize() const { return channelSize_; }
  QTableWidget* segments() const { return segments_; }

 private:
  void layOutSegments(const SegmentMap& map);
  SegmentMap currentSegments() const;
  void segmentEdited(QTableWidgetItem* item);

  TConfigData original_;
  Host& host_;
  QLineEdit* stakeCost_ = nullptr;
  QTableWidget* prizes_ = nullptr;
  QSpinBox* matrixCols_ = nullptr;
  QLineEdit* matrixRows_ = nullptr;
  QSpinBox* channelSize_ = nullptr;
  QTableWidget* segments_ = nullptr;
  QDoubleSpinBox* weightCount_ = nullptr;
  QDoubleSpinBox* weightDeviation_ = nullptr;
  QDoubleSpinBox* weightLevel_ = nullptr;
  QCheckBox* usePercents_ = nullptr;
  QCheckBox* useAbsValues_ = nullptr;
  QSpinBox* maxStake_ = nullptr;
  int segmentCols_ = 0;
};

}  // namespace tombaro::ui
