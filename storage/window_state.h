// What the persistence layer and the commands need of the main window.
//
// Data flow: between commands the window's controls hold the whole working
// state. The commands (session.h) and the variant folders (variant.h) read and
// write that state only through this interface, so the Qt window and the
// command line run the same code: the window implements it over its widgets
// (converting to and from Windows-1251 at its edge), the command line and the
// tests over MemoryWindowState. All texts are Windows-1251 bytes.
#pragma once

#include <array>
#include <string>

#include "text/lines.h"

namespace tovrask {

enum class Field {
  Edit2,      // game name
  SETurn,     // spin edit: turn number
  SEVar,      // spin edit: variant number
  SEPlanet,   // spin edit: planet number
  EditNameP,  // planet name
  EditSize,
  EditRes,
  EditPop,
  EditCOL,
  EditIND,
  EditCAP,
};
inline constexpr int kFieldCount = 11;

enum class Option { CheckBox1, CheckBox2 };  // terraforming, auto-save into the variant folder
enum class MemoId { Memo1, Memo2, Memo3 };   // result table, cargo schedule, report buffer

class WindowState {
 public:
  virtual ~WindowState() = default;
  virtual std::string Text(Field field) const = 0;
  // A spin edit given a number shows it as a decimal integer; no range applies.
  virtual void SetText(Field field, const std::string& text) = 0;
  virtual bool Checked(Option option) const = 0;
  // A real change of CheckBox1 runs its click handler: the header rule on Label10.
  virtual void SetChecked(Option option, bool checked) = 0;
  virtual std::string DateLabel() const = 0;  // LabelDateCalc
  virtual void SetDateLabel(const std::string& text) = 0;
  virtual std::string ColumnHeader() const = 0;  // Label10
  virtual void SetColumnHeader(const std::string& text) = 0;
  virtual LineList& Memo(MemoId memo) = 0;
};

// The window's state held in memory: the command line's window, and the tests'.
class MemoryWindowState : public WindowState {
 public:
  MemoryWindowState();
  std::string Text(Field field) const override;
  void SetText(Field field, const std::string& text) override;
  bool Checked(Option option) const override;
  void SetChecked(Option option, bool checked) override;
  std::string DateLabel() const override { return dateLabel_; }
  void SetDateLabel(const std::string& text) override { dateLabel_ = text; }
  std::string ColumnHeader() const override { return columnHeader_; }
  void SetColumnHeader(const std::string& text) override { columnHeader_ = text; }
  LineList& Memo(MemoId memo) override;

 private:
  std::array<std::string, kFieldCount> texts_;
  bool checkBox1_ = false;
  bool checkBox2_ = false;
  std::string dateLabel_;
  std::string columnHeader_;
  std::array<VectorLines, 3> memos_;
};

}  // namespace tovrask
