/*
 * Converts between the window's Unicode widgets and the Windows-1251 strings of a SavedVariant.
 * Gather collects a variant, Show writes a whole one back and ShowChanges only the members that
 * differ. All three work through the accessors for single widgets, so the rules for one widget sit
 * in one place. The date is the exception: date_ holds it, and the label is written from it but
 * not read back.
 */
#include "ui/window/form_fields.h"

#include <QCoreApplication>

#include "ui/common/cp1251_input.h"

namespace tovrask {

namespace {
int Index(Field field) {
  return static_cast<int>(field);
}
}  // namespace

FormFields::FormFields(const WindowControls& controls) : controls_(controls) {
  for (int i = 0; i < 3; ++i) memoLines_[i] = new MemoLines(controls_.memos[i]);
}

std::string FormFields::Text(Field field) const {
  // A field has either a spin edit or a line edit; with neither, the next line would go through a
  // null pointer.
  if (SpinEdit* spin = controls_.spins[Index(field)]) return ToCp1251Lossy(spin->text());
  return ToCp1251Lossy(controls_.edits[Index(field)]->text());
}

void FormFields::SetText(Field field, const std::string& text) {
  const QString shown = FromCp1251(text);
  SpinEdit* spin = controls_.spins[Index(field)];
  if (!spin) {
    controls_.edits[Index(field)]->setText(shown);
    return;
  }
  bool isNumber = false;
  const int value = shown.toInt(&isNumber);
  if (isNumber) {
    spin->setValue(value);
    // setValue keeps a number within the spin box's range, so the text is written as well. "007"
    // gives 7 and shows "7"; "12a", or a number too big for int, fails toInt and is shown as it
    // stands.
    spin->lineEdit()->setText(QString::number(value));
  } else {
    spin->lineEdit()->setText(shown);
  }
}

bool FormFields::Checked(Option option) const {
  return controls_.boxes[static_cast<int>(option)]->isChecked();
}

void FormFields::SetChecked(Option option, bool checked) {
  controls_.boxes[static_cast<int>(option)]->setChecked(checked);
}

std::string FormFields::DateLabel() const {
  return kDateLabelPrefix + date_;
}

// The label's words are shown in the window's language; the date itself, as
// the settings file holds it.
void FormFields::SetDate(const std::string& date) {
  date_ = date;
  controls_.dateLabel->setText(
      QCoreApplication::translate("tovrask::MainWindow", "Date of Calculating=") +
      FromCp1251(date));
}

void FormFields::SetColumnHeader(const std::string& text) {
  controls_.columnHeader->setText(FromCp1251(text));
}

LineList& FormFields::List(Memo memo) const {
  return *memoLines_[static_cast<int>(memo)];
}

void FormFields::WatchInputs(QObject* receiver, const std::function<void()>& changed) const {
  // These signals also fire when the program sets a widget, so Show can call `changed` several
  // times.
  for (QLineEdit* edit : controls_.edits) {
    if (edit) QObject::connect(edit, &QLineEdit::textChanged, receiver, changed);
  }
  for (SpinEdit* spin : controls_.spins) {
    if (spin) QObject::connect(spin, &QSpinBox::textChanged, receiver, changed);
  }
  for (QCheckBox* box : controls_.boxes)
    QObject::connect(box, &QCheckBox::toggled, receiver, changed);
  QObject::connect(controls_.memos[static_cast<int>(Memo::Schedule)], &QPlainTextEdit::textChanged,
                   receiver, changed);
}

SavedVariant FormFields::Gather() const {
  SavedVariant variant;
  for (Field field : kAllFields) variant.Text(field) = Text(field);
  variant.terraforming = Checked(Option::Terraforming);
  variant.autoSave = Checked(Option::AutoSave);
  variant.schedule = List(Memo::Schedule).All();
  variant.table = List(Memo::Table).All();
  variant.date = date_;
  return variant;
}

void FormFields::Show(const SavedVariant& variant) {
  for (Field field : kAllFields) SetText(field, variant.Text(field));
  SetChecked(Option::Terraforming, variant.terraforming);
  SetChecked(Option::AutoSave, variant.autoSave);
  SetDate(variant.date);
  List(Memo::Table).Assign(variant.table);
  List(Memo::Schedule).Assign(variant.schedule);
}

void FormFields::ShowChanges(const SavedVariant& before, const SavedVariant& after) {
  for (Field field : kAllFields) {
    // The comparison is with `before`, not with the widget: a field equal in both variants is left
    // alone, whatever it shows now.
    if (after.Text(field) != before.Text(field)) SetText(field, after.Text(field));
  }
  if (after.terraforming != before.terraforming) {
    SetChecked(Option::Terraforming, after.terraforming);
  }
  if (after.autoSave != before.autoSave) SetChecked(Option::AutoSave, after.autoSave);
  if (after.date != before.date) SetDate(after.date);
  if (after.table != before.table) List(Memo::Table).Assign(after.table);
  if (after.schedule != before.schedule) List(Memo::Schedule).Assign(after.schedule);
}

}  // namespace tovrask
