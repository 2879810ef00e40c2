#include "ui/platform/screen_place.h"

#include <QScreen>

namespace tovrask {

std::optional<WindowRect> PlaceOnScreen(const QWidget& window, const WindowRect& wanted) {
  const QRect screen = window.screen()->availableGeometry();
  return PlaceInside(wanted, {screen.x(), screen.y(), screen.width(), screen.height()});
}

}  // namespace tovrask
