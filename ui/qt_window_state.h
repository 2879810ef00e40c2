// The main window's controls seen as the core's WindowState.
//
// Data flow: the core reads and writes the fields, check boxes, labels and memos
// only through this adapter; texts go out of the widgets converted to
// Windows-1251 and come back converted to Unicode. Setting CheckBox1 goes
// through the check box itself, so its handler switches the column header.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>
#include <memory>

#include "storage/window_state.h"
#include "ui/memo_lines.h"
#include "ui/spin_edit.h"

namespace tovrask {

struct WindowControls {
  std::array<QLineEdit*, kFieldCount> edits{};  // by Field; null for the spin edits
  std::array<SpinEdit*, kFieldCount> spins{};   // by Field; null for the edits
  QCheckBox* checkBox1 = nullptr;
  QCheckBox* checkBox2 = nullptr;
  QLabel* labelDateCalc = nullptr;
  QLabel* label10 = nullptr;
  std::array<QPlainTextEdit*, 3> memos{};  // by MemoId
};

class QtWindowState : public WindowState {
 public:
  explicit QtWindowState(const WindowControls& controls);

  std::string Text(Field field) const override;
  void SetText(Field field, const std::string& text) override;
  bool Checked(Option option) const override;
  void SetChecked(Option option, bool checked) override;
  std::string DateLabel() const override;
  void SetDateLabel(const std::string& text) override;
  std::string ColumnHeader() const override;
  void SetColumnHeader(const std::string& text) override;
  LineList& Memo(MemoId memo) override;

 private:
  QCheckBox* Box(Option option) const;

  WindowControls controls_;
  std::array<MemoLines*, 3> memoLines_{};  // owned by their memos
  std::string dateLabel_;                  // the date label's text as the core gave it
};

}  // namespace tovrask
