// The window's spin edit: an integer edit with arrows and no range of its own.
#pragma once

#include <QSpinBox>
#include <climits>

namespace tovrask {

class SpinEdit : public QSpinBox {
 public:
  explicit SpinEdit(QWidget* parent = nullptr) : QSpinBox(parent) {
    setRange(INT_MIN, INT_MAX);  // any integer, negative ones included
    setSingleStep(1);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  }
  using QSpinBox::lineEdit;  // the text as typed, which may be empty
};

}  // namespace tovrask
