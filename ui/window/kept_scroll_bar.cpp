#include "ui/window/kept_scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace tovrask {

KeptScrollBar::Look KeptScrollBar::CurrentLook() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return Look{.rect = option.rect,
              .state = static_cast<int>(option.state),
              .direction = option.direction,
              .palette = option.palette,
              .minimum = option.minimum,
              .maximum = option.maximum,
              .position = option.sliderPosition,
              .value = option.sliderValue,
              .singleStep = option.singleStep,
              .pageStep = option.pageStep,
              .upsideDown = option.upsideDown,
              .pixelRatio = devicePixelRatioF(),
              .style = style()};
}

// The style shows the part under the pointer or held down, which the bar's
// public state does not tell.
bool KeptScrollBar::Pointed() const {
  return underMouse() || held_ || isSliderDown();
}

void KeptScrollBar::mousePressEvent(QMouseEvent* event) {
  held_ = true;
  QScrollBar::mousePressEvent(event);
}

void KeptScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  held_ = event->buttons() != Qt::NoButton;
  update();  // drawn without the pressed part
}

// The picture as QScrollBar itself draws the bar, on the bar's own background
// when the bar fills it.
void KeptScrollBar::DrawPicture(const Look& look) {
  picture_ = QPixmap(size() * look.pixelRatio);
  picture_.setDevicePixelRatio(look.pixelRatio);
  picture_.fill(Qt::transparent);
  QPainter painter(&picture_);
  if (autoFillBackground()) painter.fillRect(rect(), palette().brush(backgroundRole()));
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  drawn_ = look;
  kept_ = true;
}

void KeptScrollBar::paintEvent(QPaintEvent* event) {
  if (Pointed()) {
    kept_ = false;
    QScrollBar::paintEvent(event);
    return;
  }
  const Look look = CurrentLook();
  if (!kept_ || !(look == drawn_)) DrawPicture(look);
  QPainter(this).drawPixmap(0, 0, picture_);
}

}  // namespace tovrask
