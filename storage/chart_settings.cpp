#include "storage/chart_settings.h"

#include "storage/ini.h"

namespace tovrask {

namespace {

constexpr int kSmallestSide = 100;

int SideOrDefault(int side, int defaultSide) {
  return side < kSmallestSide ? defaultSide : side;
}

}  // namespace

ChartSettings ReadChartSettings(const std::string& settingsFile) {
  const ChartSettings defaults;
  const IniSettings ini(settingsFile);  // one read for the three keys
  ChartSettings settings;
  settings.open = ini.Bool(kChartSection, "Open", defaults.open);
  settings.width = SideOrDefault(ini.Int(kChartSection, "Width", defaults.width), defaults.width);
  settings.height =
      SideOrDefault(ini.Int(kChartSection, "Height", defaults.height), defaults.height);
  return settings;
}

IniEntries ChartSettingsEntries(const ChartSettings& settings) {
  return {IniBoolEntry(kChartSection, "Open", settings.open),
          {kChartSection, "Width", std::to_string(settings.width)},
          {kChartSection, "Height", std::to_string(settings.height)}};
}

}  // namespace tovrask
