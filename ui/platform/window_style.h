// The program's style: the platform's own style, with the pieces of the
// Fusion style that would read an image file drawn from built-in pixels.
//
// Fusion draws a group box's frame from a PNG among its resources, and the
// menu bar's extension button (shown when the menus do not fit) takes its
// arrow from PNGs too; reading any image file loads every image plugin. This
// style draws the same frame and gives the same arrow from the same pixels,
// rendered at build time (pictures.h), so the window starts without an image
// plugin.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>

namespace tovrask {

class WindowStyle : public QProxyStyle {
  Q_OBJECT
 public:
  WindowStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  bool fusion_ = false;
  QPixmap groupBoxFrame_;
  QIcon extensionArrow_;
};

}  // namespace tovrask
