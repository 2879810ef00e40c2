/*
 * Converts between the settings file's text keys and a window place, and fits such a place to a
 * screen. Reading separates three outcomes: no key at all, a maximized flag alone, and a flag with
 * a full normal place. Fitting refuses a size that is too large before it moves each axis on its
 * own.
 */
#include "storage/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace tovrask {

namespace {

constexpr int kSmallestSide = 100;
constexpr std::int32_t kNoValue = INT32_MIN;

// Moves [start, start + length) as little as it takes into [from, from + room).
int Inside(int start, int length, int from, int room) {
  // The sum is made in long long, as from + room may exceed int. With from 0, room 1920 and length
  // 800, last is 1120: start 1500 becomes 1120 and -50 becomes 0. Length must not exceed room, or
  // the clamp bounds would cross.
  const long long last = static_cast<long long>(from) + room - length;
  return static_cast<int>(std::clamp<long long>(start, from, last));
}

constexpr const char* kKeys[] = {"Maximized", "Left", "Top", "Width", "Height"};

bool HasAnyKey(const IniSettings& ini) {
  // A single NUL as the default stands for a missing key; one key with another answer is enough.
  const std::string missing(1, '\0');
  for (const char* key : kKeys)
    if (ini.Str(kMainWindowSection, key, missing) != missing) return true;
  return false;
}

}  // namespace

std::optional<MainWindowSettings> ReadMainWindowSettings(const std::string& settingsFile) {
  const IniSettings ini(settingsFile);  // one read for the five keys
  const WindowRect normal{ini.Int(kMainWindowSection, "Left", kNoValue),
                          ini.Int(kMainWindowSection, "Top", kNoValue),
                          ini.Int(kMainWindowSection, "Width", kNoValue),
                          ini.Int(kMainWindowSection, "Height", kNoValue)};
  if (!HasAnyKey(ini)) return std::nullopt;
  MainWindowSettings settings;
  settings.maximized = ini.Bool(kMainWindowSection, "Maximized", true);
  // Left and top may be negative, so only the sentinel marks them missing. A missing width or
  // height gives INT32_MIN, which already fails the minimum.
  if (normal.left != kNoValue && normal.top != kNoValue && normal.width >= kSmallestSide &&
      normal.height >= kSmallestSide)
    settings.normal = normal;
  return settings;
}

IniEntries MainWindowEntries(const MainWindowSettings& settings) {
  IniEntries entries = {IniBoolEntry(kMainWindowSection, "Maximized", settings.maximized)};
  if (const auto& normal = settings.normal) {
    entries.push_back({kMainWindowSection, "Left", std::to_string(normal->left)});
    entries.push_back({kMainWindowSection, "Top", std::to_string(normal->top)});
    entries.push_back({kMainWindowSection, "Width", std::to_string(normal->width)});
    entries.push_back({kMainWindowSection, "Height", std::to_string(normal->height)});
  }
  return entries;
}

std::optional<WindowRect> PlaceInside(const WindowRect& wanted, const WindowRect& available) {
  if (wanted.width > available.width || wanted.height > available.height) return std::nullopt;
  return WindowRect{Inside(wanted.left, wanted.width, available.left, available.width),
                    Inside(wanted.top, wanted.height, available.top, available.height),
                    wanted.width, wanted.height};
}

}  // namespace tovrask
