// The window's speed button: a flat picture button that triggers its command's
// action (QToolButton::setDefaultAction), and so takes the action's handler,
// enabled state and hint, but keeps a picture of its own. The action carries
// no picture, so its menu entry neither shows one nor makes room for one.
#pragma once

#include <QActionEvent>
#include <QIcon>
#include <QToolButton>

namespace tovrask {

class SpeedButton : public QToolButton {
 public:
  SpeedButton(QWidget* parent, const QIcon& picture) : QToolButton(parent), picture_(picture) {
    setIcon(picture_);
  }

  void TakeAction(QAction* action) {
    setDefaultAction(action);
    setIcon(picture_);
  }

 protected:
  // A change of the action (its enabled state, its hint) updates the button
  // from it, the picture aside.
  void actionEvent(QActionEvent* event) override {
    QToolButton::actionEvent(event);
    setIcon(picture_);
  }

 private:
  QIcon picture_;
};

}  // namespace tovrask
