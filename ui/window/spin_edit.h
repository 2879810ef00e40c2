// The window's spin edit: an integer edit with arrows and no range of its own.
#pragma once

#include <QLocale>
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

 protected:
  // Never with grouped digits, the smallest integer included (Qt's own text
  // groups that one's digits, and "-2,147,483,648" would read back as 0).
  QString textFromValue(int value) const override {
    QLocale plain = locale();
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value);
  }
};

}  // namespace tovrask
