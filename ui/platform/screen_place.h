// The one fit-to-screen check of a window's place read back from the settings
// file: the main window's place and the growth chart's size both go through it.
#pragma once

#include <QWidget>
#include <optional>

#include "storage/window_geometry.h"

namespace tovrask {

// `wanted` on the available area of the screen `window` is on: none when it
// does not fit (the place is not restored); one that fits keeps its size,
// moved as little as it takes to lie inside.
std::optional<WindowRect> PlaceOnScreen(const QWidget& window, const WindowRect& wanted);

// A shown window, frame and all, on the available area of its screen: made
// smaller where it is larger, then moved as little as it takes to lie inside.
void KeepInsideScreen(QWidget& window);

}  // namespace tovrask
