// The program's style: the platform's own style, with the one piece of the
// Fusion style that would read an image file drawn from built-in pixels.
//
// Fusion draws a group box's frame from a PNG among its resources, and reading
// any image file loads every image plugin. This style draws the same frame
// from the same pixels, rendered at build time (pictures.h), so the window
// starts without an image plugin.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace tovrask {

class WindowStyle : public QProxyStyle {
  Q_OBJECT
 public:
  WindowStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  bool fusion_ = false;
  QPixmap groupBoxFrame_;
};

}  // namespace tovrask
