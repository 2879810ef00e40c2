/*
 * Reads the chart's section into a ChartSettings and turns one back into entries; both ways use
 * the same key names and kSideNames, so a change to either must suit both.
 */
#include "storage/chart_settings.h"

#include "storage/ini.h"

namespace tovrask {

namespace {

constexpr int kSmallestSide = 100;

// Width and height are checked apart: 99 or a negative number gives defaultSide, 100 stays, and
// nothing caps a large one.
int SideOrDefault(int side, int defaultSide) {
  return side < kSmallestSide ? defaultSide : side;
}

// Indexed by ChartSide's value, so the order must follow the enum, and SideNamed's loop bound the
// count.
constexpr const char* kSideNames[] = {"Left", "Right", "Top", "Bottom"};

ChartSide SideNamed(const std::string& name, ChartSide defaultSide) {
  for (int side = 0; side < 4; ++side)
    if (name == kSideNames[side]) return static_cast<ChartSide>(side);
  return defaultSide;
}

}  // namespace

ChartSettings ReadChartSettings(const std::string& settingsFile) {
  const ChartSettings defaults;
  const IniSettings ini(settingsFile);  // one read for every key
  ChartSettings settings;
  settings.open = ini.Bool(kChartSection, "Open", defaults.open);
  settings.width = SideOrDefault(ini.Int(kChartSection, "Width", defaults.width), defaults.width);
  settings.height =
      SideOrDefault(ini.Int(kChartSection, "Height", defaults.height), defaults.height);
  settings.side = SideNamed(ini.Str(kChartSection, "Dock", ""), defaults.side);
  settings.floating = ini.Bool(kChartSection, "Floating", defaults.floating);
  settings.left = ini.Int(kChartSection, "Left", defaults.left);
  settings.top = ini.Int(kChartSection, "Top", defaults.top);
  // Looks at the text, since settings.width is 800 for a missing key too; a stored 50 gives width
  // 800 with sized true.
  settings.sized = !ini.Str(kChartSection, "Width", "").empty();
  return settings;
}

// `sized` has no key: Width is among the entries whatever its value, and its presence sets the
// flag on reading.
IniEntries ChartSettingsEntries(const ChartSettings& settings) {
  return {IniBoolEntry(kChartSection, "Open", settings.open),
          {kChartSection, "Width", std::to_string(settings.width)},
          {kChartSection, "Height", std::to_string(settings.height)},
          {kChartSection, "Dock", kSideNames[static_cast<int>(settings.side)]},
          IniBoolEntry(kChartSection, "Floating", settings.floating),
          {kChartSection, "Left", std::to_string(settings.left)},
          {kChartSection, "Top", std::to_string(settings.top)}};
}

}  // namespace tovrask
