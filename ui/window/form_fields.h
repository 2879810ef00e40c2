// The main window's fields, check boxes, labels and memos by their meaning in
// the game, and the SavedVariant they hold.
//
// Data flow: the tables below are the one place that names the window's
// widgets: the window builds each under its name for its meaning, which is its
// name in the form, and the tests find it by the meaning (FindWidget). The
// window hands its widgets over here, and FormFields is the session's form
// (ui/session/variant_session.h): each command of the session fills a
// SavedVariant from the widgets (Gather, converting to Windows-1251) and,
// after the core has changed it, shows it back: a load shows the whole value
// (Show, which starts the memos' undo history afresh), every other command
// only what it changed (ShowChanges). A Calculate run also gets the schedule
// memo and the table memo themselves, read and filled live while it goes.
// Setting the terraforming box goes through the box itself, so its handler
// switches the column header.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "engine/saved_variant.h"
#include "ui/session/variant_session.h"
#include "ui/window/memo_lines.h"
#include "ui/window/spin_edit.h"

namespace tovrask {

// The window's memos by meaning.
enum class Memo { Table, Schedule, Report };  // the result table, the schedule, the report

// The window's other widgets by meaning.
enum class Part {
  Window,          // the main window itself
  StatusBar,       // the bottom panel: About, the stop reason, the notes, the date
  Body,            // the panel of the two groups below the menu bar
  BodySplitter,    // between the initial data and the calculation
  InputGroup,      // "Initial data : "
  InputSplitter,   // between the input grid and the schedule
  InputGrid,       // the fields and their captions
  ScheduleGroup,   // "Graphic (COL, CAP) for each turn : "
  CalculateGroup,  // "Calculate : "
  Toolbar,         // the speed buttons and the two check boxes
  ColumnHeader,    // the "Turn|..." line above the table
  DateLabel,       // "Date of Calculating=" and the date of the last save
  StopReason,      // why the last run stopped
  CalculateButton,
  LoadButton,
  SaveAsButton,
  AboutButton,
  SaveDialog,
};
inline constexpr int kPartCount = 18;

// The one table from meanings to widgets: each widget's object name is its
// name in the form, which the tests and the window's layout know it by.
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
// The caption label to the left of each field.
inline constexpr const char* kCaptionWidgetNames[kFieldCount] = {
    "Label11",  // Field::Game
    "Label3",   // Field::Turn
    "Label1",   // Field::Planet
    "Label12",  // Field::PlanetName
    "Label7",   // Field::Variant
    "Label2",   // Field::Size
    "Label4",   // Field::Res
    "Label5",   // Field::Pop
    "Label6",   // Field::Col
    "Label8",   // Field::Ind
    "Label9",   // Field::Cap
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
inline constexpr const char* kPartWidgetNames[kPartCount] = {
    "Form1",            // Part::Window
    "Panel1",           // Part::StatusBar
    "Panel2",           // Part::Body
    "Splitter1",        // Part::BodySplitter
    "GroupBox1",        // Part::InputGroup
    "Splitter2",        // Part::InputSplitter
    "Panel3",           // Part::InputGrid
    "GroupBox3",        // Part::ScheduleGroup
    "GroupBox2",        // Part::CalculateGroup
    "Panel4",           // Part::Toolbar
    "Label10",          // Part::ColumnHeader
    "LabelDateCalc",    // Part::DateLabel
    "LabelStopReason",  // Part::StopReason
    "SpeedButton1",     // Part::CalculateButton
    "SpeedButton2",     // Part::LoadButton
    "SpeedButton3",     // Part::SaveAsButton
    "SpeedButton4",     // Part::AboutButton
    "SD1",              // Part::SaveDialog
};

inline const char* WidgetName(Field field) {
  return kFieldWidgetNames[static_cast<int>(field)];
}
inline const char* CaptionName(Field field) {
  return kCaptionWidgetNames[static_cast<int>(field)];
}
inline const char* WidgetName(Option option) {
  return kOptionWidgetNames[static_cast<int>(option)];
}
inline const char* WidgetName(Memo memo) {
  return kMemoWidgetNames[static_cast<int>(memo)];
}
inline const char* WidgetName(Part part) {
  return kPartWidgetNames[static_cast<int>(part)];
}
// A field's caption label, by its field.
struct Caption {
  Field field;
};
inline const char* WidgetName(Caption caption) {
  return CaptionName(caption.field);
}

// The widget of `meaning` inside `window` (a field, an option, a memo, a
// part or a caption), found by its name in the table above; null when there
// is none.
template <class Widget = QWidget, class Meaning>
Widget* FindWidget(const QWidget& window, Meaning meaning) {
  return window.findChild<Widget*>(WidgetName(meaning));
}

struct WindowControls {
  std::array<QLineEdit*, kFieldCount> edits{};  // by Field; null for the spin edits
  std::array<SpinEdit*, kFieldCount> spins{};   // by Field; null for the edits
  std::array<QCheckBox*, 2> boxes{};            // by Option
  QLabel* dateLabel = nullptr;
  QLabel* columnHeader = nullptr;          // above the table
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
  // The date label as the core writes it: the prefix and the date.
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
