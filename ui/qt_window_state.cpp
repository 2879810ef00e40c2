/*
 * Translates between the widgets and the byte strings of the core. A field's enum value indexes
 * two parallel arrays, and a spin edit found there takes precedence over the plain edit, so a
 * field in use needs one of the two. The date label's text is kept here as well, because the label
 * itself may show translated words that must not flow back to the core.
 */
#include "ui/qt_window_state.h"

#include <QCoreApplication>

#include "storage/variant.h"
#include "ui/cp1251_input.h"

namespace tovrask {

namespace {
int Index(Field field) {
  return static_cast<int>(field);
}
}  // namespace

QtWindowState::QtWindowState(const WindowControls& controls) : controls_(controls) {
  for (int i = 0; i < 3; ++i) memoLines_[i] = new MemoLines(controls_.memos[i]);
}

std::string QtWindowState::Text(Field field) const {
  if (SpinEdit* spin = controls_.spins[Index(field)]) return ToCp1251Lossy(spin->text());
  return ToCp1251Lossy(controls_.edits[Index(field)]->text());
}

void QtWindowState::SetText(Field field, const std::string& text) {
  const QString shown = FromCp1251(text);
  SpinEdit* spin = controls_.spins[Index(field)];
  if (!spin) {
    controls_.edits[Index(field)]->setText(shown);
    return;
  }
  bool isNumber = false;
  const int value = shown.toInt(&isNumber);
  // The number is also written into the line edit, so the field shows its plain form whatever
  // setValue left there: "007" becomes "7". A text that is empty, not a whole number or too large
  // for int is shown as it stands, not as 0.
  if (isNumber) {
    spin->setValue(value);
    spin->lineEdit()->setText(QString::number(value));
  } else {
    spin->lineEdit()->setText(shown);
  }
}

QCheckBox* QtWindowState::Box(Option option) const {
  return option == Option::CheckBox1 ? controls_.checkBox1 : controls_.checkBox2;
}

bool QtWindowState::Checked(Option option) const {
  return Box(option)->isChecked();
}

void QtWindowState::SetChecked(Option option, bool checked) {
  Box(option)->setChecked(checked);
}

std::string QtWindowState::DateLabel() const {
  return dateLabel_;
}

// The label's words are shown in the window's language; the date itself, as
// the settings file holds it.
void QtWindowState::SetDateLabel(const std::string& text) {
  dateLabel_ = text;
  QString shown = FromCp1251(text);
  const QString prefix = QString::fromLatin1(kDateLabelPrefix);
  // Just the prefix is exchanged, so the date after it stays as given; a text that begins
  // otherwise is shown unchanged.
  if (shown.startsWith(prefix)) {
    shown.replace(0, prefix.size(),
                  QCoreApplication::translate("tovrask::TForm1", "Date of Calculating="));
  }
  controls_.labelDateCalc->setText(shown);
}

std::string QtWindowState::ColumnHeader() const {
  return ToCp1251Lossy(controls_.label10->text());
}

void QtWindowState::SetColumnHeader(const std::string& text) {
  controls_.label10->setText(FromCp1251(text));
}

LineList& QtWindowState::Memo(MemoId memo) {
  // The reference stays usable only while the memo widget lives, since the widget owns the
  // adapter.
  return *memoLines_[static_cast<int>(memo)];
}

}  // namespace tovrask
