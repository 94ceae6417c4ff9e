#pragma once
// The controls the stake dialogs share: the draw number, the number of draws and the comment.

#include <string>

class QLineEdit;
class QSpinBox;
class QWidget;

namespace tombaro::ui {

QSpinBox* stakeDrawBox(QWidget* parent, int draw);             // edDraw, 1..2147483647
QSpinBox* stakeDrawCountBox(QWidget* parent, int draws);       // edDraws, 1..65535, with its hint
QLineEdit* stakeCommentBox(QWidget* parent, const std::string& comment);  // edComment, 64 characters

}  // namespace tombaro::ui
