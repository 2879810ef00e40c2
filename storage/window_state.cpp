/*
 * Keeps the window's texts, boxes and memos in plain members, using enum values as array indexes.
 * A header set directly lasts until the first box really changes.
 */
#include "storage/window_state.h"

#include "engine/run.h"

namespace tovrask {

MemoryWindowState::MemoryWindowState() {
  // The box starts unchecked and SetChecked ignores an unchanged value, so the first header must
  // be set here.
  columnHeader_ = ColumnHeaderTitle(false);
}

std::string MemoryWindowState::Text(Field field) const {
  return texts_[static_cast<int>(field)];
}

void MemoryWindowState::SetText(Field field, const std::string& text) {
  texts_[static_cast<int>(field)] = text;
}

bool MemoryWindowState::Checked(Option option) const {
  return option == Option::CheckBox1 ? checkBox1_ : checkBox2_;
}

void MemoryWindowState::SetChecked(Option option, bool checked) {
  if (option == Option::CheckBox2) {
    checkBox2_ = checked;
    return;
  }
  if (checkBox1_ == checked) return;
  checkBox1_ = checked;
  columnHeader_ = ColumnHeaderTitle(checked);  // the header switch of the terraforming box
}

LineList& MemoryWindowState::Memo(MemoId memo) {
  return memos_[static_cast<int>(memo)];
}

}  // namespace tovrask
