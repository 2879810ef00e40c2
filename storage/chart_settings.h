// The growth chart's own section of the program folder's settings file: whether
// the chart was open when the window closed, its size, the side of the main
// window it was docked on, or whether it floated on its own and where.
//
// Data flow: the window reads the section once, when it has been shown, and
// opens the chart again when it was open; its keys go into the window's one
// write of the settings file at closing, and only once the chart has been
// used, so a player who never opens it keeps the settings file exactly as
// before. Every access goes through the settings file's own reader and writer
// (ini.h).
#pragma once

#include <string>

#include "storage/ini.h"

namespace tovrask {

inline constexpr const char* kChartSection = "GROWTH_CHART";

// The side of the main window the chart is docked on.
enum class ChartSide { Left, Right, Top, Bottom };

struct ChartSettings {
  bool open = false;
  int width = 800;
  int height = 500;
  ChartSide side = ChartSide::Right;
  bool floating = false;  // off the main window, at `left`, `top`
  int left = 0;
  int top = 0;
  bool sized = false;  // the section held a width: the chart has a size the player left
};

// A missing section or key gives the defaults (a file written before the chart
// could be docked: docked on the right); a size below 100 gives the default
// size, an unknown side the right.
ChartSettings ReadChartSettings(const std::string& settingsFile);

// The section's keys as the settings file's writer takes them, for the one
// write of the file when the window closes.
IniEntries ChartSettingsEntries(const ChartSettings& settings);

}  // namespace tovrask
