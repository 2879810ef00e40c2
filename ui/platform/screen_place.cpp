/*
 * Fits a window's rectangle into the available area of its screen. Both functions leave the moving
 * to PlaceInside; the first hands on its refusal of a rectangle that is too large, the second
 * shrinks the window beforehand.
 */
#include "ui/platform/screen_place.h"

#include <QScreen>

namespace tovrask {

std::optional<WindowRect> PlaceOnScreen(const QWidget& window, const WindowRect& wanted) {
  const QRect screen = window.screen()->availableGeometry();
  return PlaceInside(wanted, {screen.x(), screen.y(), screen.width(), screen.height()});
}

void KeepInsideScreen(QWidget& window) {
  const QRect area = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  const QSize margins = frame.size() - window.size();  // the frame's own share
  // With 1000 pixels of height available and 40 taken by the frame, a window 1000 high becomes
  // 960.
  const QSize fits = window.size().boundedTo(area.size() - margins);
  if (fits != window.size()) window.resize(fits);
  const QSize outer = fits + margins;
  const std::optional<WindowRect> inside =
      PlaceInside({frame.x(), frame.y(), outer.width(), outer.height()},
                  {area.x(), area.y(), area.width(), area.height()});
  if (!inside) return;  // its smallest size is larger than the screen
  // move() places the frame's corner, the same corner that was fitted.
  if (inside->left != frame.x() || inside->top != frame.y()) window.move(inside->left, inside->top);
}

}  // namespace tovrask
