#pragma once
// The details dialog ("Подробная информация", TFormInfo): the property list of a draw or a
// combination (number, date, one row per method that rates six numbers) and the number card that
// shows the six numbers on the 49-number matrix with a chosen number of columns.
//
// Other areas open it for a combination with showDrawInfo(window, combination).

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

#include "archive/draw_info.h"
#include "model/records.h"

class QSpinBox;
class QTableWidget;

namespace tombaro::ui {

class MainWindow;

class InfoDialog : public QDialog {
  Q_OBJECT
 public:
  InfoDialog(const std::vector<InfoRow>& rows, const std::array<std::uint8_t, kNumbersPerDraw>& numbers,
             int matrixColumns, int channelSize, QWidget* parent = nullptr);

  QTableWidget* properties() const { return properties_; }  // "lvInfo"
  QTableWidget* card() const { return card_; }              // "sgCard"
  QSpinBox* columnsBox() const { return columns_; }         // "edCardCols"

 private:
  // Clears the card and lays it out again with the spin box's column count.
  void layCard();

  std::array<std::uint8_t, kNumbersPerDraw> numbers_;
  int channelSize_;
  QTableWidget* properties_ = nullptr;
  QTableWidget* card_ = nullptr;
  QSpinBox* columns_ = nullptr;
};

// The details of the draw at archive index `index` (DrawsInfo).
void showArchiveDrawInfo(MainWindow& window, int index);
// The details of a combination, rated as the draw after the offset (CombsInfo).
void showDrawInfo(MainWindow& window, const TCombData& combination);

}  // namespace tombaro::ui
