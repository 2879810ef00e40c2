// The main window's own section of the program folder's settings file: its
// normal size and position and whether it was maximized when it closed; and
// the rule for any window size read back from the settings file.
//
// Data flow: the window reads the section once, before it is first shown, and
// shows itself as the section says, or maximized when there is none (the first
// start). At the close its keys join the window's one write of the settings
// file, and only when the player changed what it had read, so a player who
// never moves, sizes or un-maximizes the window keeps the settings file exactly
// as before. Every access goes through the settings file's own reader and
// writer (ini.h).
#pragma once

#include <optional>
#include <string>

#include "storage/ini.h"

namespace tovrask {

inline constexpr const char* kMainWindowSection = "MAIN_WINDOW";

// A window's place on the screen, in pixels: its frame's top left corner and
// the size of its inside.
struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

struct MainWindowSettings {
  bool maximized = true;
  std::optional<WindowRect> normal;  // none: the window's own first size
  bool operator==(const MainWindowSettings&) const = default;
};

// None when the file holds no such section. A normal size below 100 pixels
// or a missing key gives no normal place.
std::optional<MainWindowSettings> ReadMainWindowSettings(const std::string& settingsFile);

// The section's keys, in their order, for one write with the others of a close.
IniEntries MainWindowEntries(const MainWindowSettings& settings);

// A window size read back from the settings file, on a screen whose available
// area is `available`: a size that does not fit is not restored (none); one
// that fits keeps its size, moved as little as it takes to lie inside.
std::optional<WindowRect> PlaceInside(const WindowRect& wanted, const WindowRect& available);

}  // namespace tovrask
