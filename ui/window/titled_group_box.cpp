/*
 * Answers a layout's size queries from a stored hint, measured again when a snapshot of its inputs
 * differs.
 */
#include "ui/window/titled_group_box.h"

namespace tovrask {

TitledGroupBox::TitledGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

TitledGroupBox::HintInputs TitledGroupBox::Inputs() const {
  // QWidget's own hint comes from the layout, so taking the snapshot measures no title.
  return {
      title(), font(), logicalDpiY(), isCheckable(), isFlat(), style(), QWidget::minimumSizeHint()};
}

QSize TitledGroupBox::minimumSizeHint() const {
  HintInputs now = Inputs();
  if (!known_ || !(now == inputs_)) {
    hint_ = QGroupBox::minimumSizeHint();
    inputs_ = std::move(now);
    known_ = true;
  }
  return hint_;
}

}  // namespace tovrask
