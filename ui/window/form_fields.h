// The main window's fields, check boxes, labels and memos by their meaning in
// the game, and the SavedVariant they hold.
//
// Data flow: the window builds its widgets under their form names and hands
// them over here; the table below is the one place that says which widget
// means what. Each command fills a SavedVariant from the widgets (Gather,
// converting to Windows-1251) and, after the core has changed it, shows it
// back: a load shows the whole value (Show, which starts the memos' undo
// history afresh), every other command only what it changed (ShowChanges).
// A Calculate run also gets the schedule memo and the table memo themselves
// (Memo), read and filled live while it goes. Setting the terraforming box
// goes through the box itself, so its handler switches the column header.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>
#include <functional>
#include <string>

#include "engine/saved_variant.h"
#include "ui/session/variant_session.h"
#include "ui/window/memo_lines.h"
#include "ui/window/spin_edit.h"

namespace tovrask {

// The form's name of each widget, by meaning.
inline constexpr const char* kFieldWidgetNames[kFieldCount] = {
    "Edit2",      // Field::Game
    "SETurn",     // Field::Turn
    "SEPlanet",   // Field::Planet
    "EditNameP",  // Field::PlanetName
    "SEVar",      // Field::Variant
    "EditSize",   // Field::Size
    "EditRes",    // Field::Res
    "EditPop",    // Field::Pop
    "EditCOL",    // Field::Col
    "EditIND",    // Field::Ind
    "EditCAP",    // Field::Cap
};
inline constexpr const char* kOptionWidgetNames[] = {
    "CheckBox1",  // Option::Terraforming
    "CheckBox2",  // Option::AutoSave
};
inline constexpr const char* kMemoWidgetNames[] = {
    "Memo1",  // Memo::Table
    "Memo2",  // Memo::Schedule
    "Memo3",  // Memo::Report, never shown
};

inline const char* WidgetName(Field field) {
  return kFieldWidgetNames[static_cast<int>(field)];
}
inline const char* WidgetName(Option option) {
  return kOptionWidgetNames[static_cast<int>(option)];
}
inline const char* WidgetName(Memo memo) {
  return kMemoWidgetNames[static_cast<int>(memo)];
}
struct WindowControls {
  std::array<QLineEdit*, kFieldCount> edits{};  // by Field; null for the spin edits
  std::array<SpinEdit*, kFieldCount> spins{};   // by Field; null for the edits
  std::array<QCheckBox*, 2> boxes{};            // by Option
  QLabel* labelDateCalc = nullptr;
  QLabel* label10 = nullptr;               // the column header above the table
  std::array<QPlainTextEdit*, 3> memos{};  // by Memo
};

class FormFields : public VariantForm {
 public:
  explicit FormFields(const WindowControls& controls);

  std::string Text(Field field) const override;
  // A spin edit given a number shows it as a decimal integer; no range applies.
  void SetText(Field field, const std::string& text) override;
  bool Checked(Option option) const override;
  void SetChecked(Option option, bool checked);
  // LabelDateCalc as the core writes it: the prefix and the date.
  std::string DateLabel() const;
  void SetDate(const std::string& date);
  void SetColumnHeader(const std::string& text) override;
  LineList& List(Memo memo) const;
  LineList& ScheduleLines() const override { return List(Memo::Schedule); }
  LineList& TableLines() const override { return List(Memo::Table); }
  LineList& ReportLines() const override { return List(Memo::Report); }
  void WatchInputs(QObject* receiver, const std::function<void()>& changed) const override;

  SavedVariant Gather() const override;
  void Show(const SavedVariant& variant) override;
  void ShowChanges(const SavedVariant& before, const SavedVariant& after) override;

 private:
  WindowControls controls_;
  std::array<MemoLines*, 3> memoLines_{};  // owned by their memos
  std::string date_;                       // the date as the core gave it
};

}  // namespace tovrask
