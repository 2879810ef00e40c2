// The main window's section of the settings file and the rule for a restored
// window size: the section round-trips in one write after the other sections,
// a missing section is the first start's maximized window, and a size that
// does not fit on the screen is not restored.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "storage/window_geometry.h"
#include "tests/common/test_files.h"

namespace tovrask {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Checks the path from settings to file and back, then what is read from incomplete sections, and
// last where a wanted rectangle ends up on a given screen. Reading keeps two answers apart: no
// section gives no settings at all, while a section with unusable keys gives settings without a
// normal place. The cases are tables, one row per input with its expected result.
TEST(WindowGeometryTest, WritesItsOwnSectionAfterTheOthersAndReadsItBack) {
  TempFolder temp;
  const std::string ini = temp.path() + "Tovrask.ini";
  const std::string before = "[COMMON]\r\nMaxSizePlanet=2500.00\r\n[GROWTH_CHART]\r\nOpen=1\r\n";
  WriteBytes(ini, before);
  EXPECT_EQ(ReadMainWindowSettings(ini), std::nullopt);
  // The negative top must survive the round trip as it is.
  const MainWindowSettings normal{false, WindowRect{30, -40, 720, 500}};
  IniWriteEntries(ini, MainWindowEntries(normal));
  EXPECT_EQ(ReadBytes(ini), before +
                                "[MAIN_WINDOW]\r\nMaximized=0\r\nLeft=30\r\nTop=-40\r\n"
                                "Width=720\r\nHeight=500\r\n");
  EXPECT_EQ(ReadMainWindowSettings(ini), normal);
}

struct SectionCase {
  const char* bytes;
  bool maximized;
  bool hasNormal;
};

TEST(WindowGeometryTest, MissingOrUnusableKeysGiveNoNormalPlace) {
  // One missing or unusable key drops the whole place: a width of 99 is refused where 300 is
  // accepted, and a missing Left is not replaced by a default. Maximized is judged separately and
  // is true when absent or unreadable.
  const SectionCase cases[] = {
      {.bytes = "[MAIN_WINDOW]\r\nMaximized=1\r\n", .maximized = true, .hasNormal = false},
      {.bytes = "[MAIN_WINDOW]\r\nMaximized=0\r\nLeft=1\r\nTop=2\r\nWidth=99\r\nHeight=300\r\n",
       .maximized = false,
       .hasNormal = false},
      {.bytes = "[MAIN_WINDOW]\r\nLeft=1\r\nTop=2\r\nWidth=300\r\nHeight=300\r\n",
       .maximized = true,
       .hasNormal = true},
      {.bytes = "[MAIN_WINDOW]\r\nMaximized=0\r\nTop=2\r\nWidth=300\r\nHeight=300\r\n",
       .maximized = false,
       .hasNormal = false},
      {.bytes = "[MAIN_WINDOW]\r\nMaximized=x\r\nLeft=a\r\n",
       .maximized = true,
       .hasNormal = false},
  };
  TempFolder temp;
  const std::string ini = temp.path() + "Tovrask.ini";
  for (const SectionCase& row : cases) {
    WriteBytes(ini, row.bytes);
    const auto read = ReadMainWindowSettings(ini);
    // Ends the test before read is dereferenced.
    ASSERT_TRUE(read.has_value()) << row.bytes;
    EXPECT_EQ(read->maximized, row.maximized) << row.bytes;
    EXPECT_EQ(read->normal.has_value(), row.hasNormal) << row.bytes;
  }
}

struct PlaceCase {
  WindowRect wanted;
  std::optional<WindowRect> placed;
};

TEST(WindowGeometryTest, ASizeThatDoesNotFitIsNotRestoredAndOneThatFitsIsMovedInside) {
  // The screen starts at top 30, so its bottom edge is 30 + 1050 = 1080.
  const WindowRect screen{0, 30, 1920, 1050};
  // A size equal to the screen's fits, one pixel more in either direction does not. A position
  // outside moves to the nearest edge: top 5000 with height 400 becomes 1080 - 400 = 680, and left
  // INT_MAX with width 700 becomes 1920 - 700 = 1220. Adding the width to that left would overflow
  // an int.
  const PlaceCase cases[] = {
      {.wanted = {10, 40, 720, 500}, .placed = WindowRect{10, 40, 720, 500}},
      {.wanted = {0, 30, 1920, 1050}, .placed = WindowRect{0, 30, 1920, 1050}},
      {.wanted = {0, 0, INT_MAX, INT_MAX}, .placed = std::nullopt},
      {.wanted = {0, 0, 1921, 500}, .placed = std::nullopt},
      {.wanted = {0, 0, 500, 1051}, .placed = std::nullopt},
      {.wanted = {-5000, 5000, 700, 400}, .placed = WindowRect{0, 680, 700, 400}},
      {.wanted = {INT_MAX, INT_MIN, 700, 400}, .placed = WindowRect{1220, 30, 700, 400}},
  };
  for (const PlaceCase& row : cases)
    EXPECT_EQ(PlaceInside(row.wanted, screen), row.placed)
        << row.wanted.left << " " << row.wanted.width;
}

}  // namespace
}  // namespace tovrask
