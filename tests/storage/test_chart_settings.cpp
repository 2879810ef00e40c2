// The growth chart's section of the settings file: it round-trips, leaves the
// other sections byte for byte as they were, and falls back to its defaults.
#include <gtest/gtest.h>

#include <string>

#include "storage/chart_settings.h"
#include "tests/common/test_files.h"

namespace tovrask {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(ChartSettingsTest, WritesItsOwnSectionAfterTheOthersAndReadsItBack) {
  TempFolder temp;
  const std::string ini = temp.path() + "Tovrask.ini";
  const std::string before = "[COMMON]\r\nMaxSizePlanet=2500.00\r\n[CONST]\r\nGAME=g\r\n";
  WriteBytes(ini, before);
  IniWriteEntries(ini, ChartSettingsEntries({true, 900, 640}));
  EXPECT_EQ(ReadBytes(ini), before +
                                "[GROWTH_CHART]\r\nOpen=1\r\nWidth=900\r\nHeight=640\r\n"
                                "Dock=Right\r\nFloating=0\r\nLeft=0\r\nTop=0\r\n");
  const ChartSettings read = ReadChartSettings(ini);
  EXPECT_TRUE(read.open);
  EXPECT_EQ(read.width, 900);
  EXPECT_EQ(read.height, 640);

  IniWriteEntries(ini, ChartSettingsEntries({false, 700, 400, ChartSide::Bottom, true, -20, 35}));
  EXPECT_EQ(ReadBytes(ini), before +
                                "[GROWTH_CHART]\r\nOpen=0\r\nWidth=700\r\nHeight=400\r\n"
                                "Dock=Bottom\r\nFloating=1\r\nLeft=-20\r\nTop=35\r\n");
  const ChartSettings floating = ReadChartSettings(ini);
  EXPECT_EQ(floating.side, ChartSide::Bottom);
  EXPECT_TRUE(floating.floating);
  EXPECT_EQ(floating.left, -20);
  EXPECT_EQ(floating.top, 35);
}

// A side of 100 pixels is the smallest that is kept; 99 gives the default.
TEST(ChartSettingsTest, MissingOrUnusableValuesGiveTheDefaults) {
  TempFolder temp;
  const std::string ini = temp.path() + "Tovrask.ini";
  const ChartSettings defaults;
  const struct {
    std::string bytes;
    ChartSettings read;
  } cases[] = {
      {.bytes = "", .read = defaults},
      {.bytes = "[GROWTH_CHART]\r\nOpen=x\r\nWidth=5\r\nHeight=abc\r\n", .read = defaults},
      {.bytes = "[GROWTH_CHART]\r\nWidth=100\r\nHeight=100\r\n", .read = {false, 100, 100}},
      {.bytes = "[GROWTH_CHART]\r\nWidth=99\r\nHeight=101\r\n",
       .read = {false, defaults.width, 101}},
      {.bytes = "[GROWTH_CHART]\r\nWidth=-100\r\nHeight=0\r\n", .read = defaults},
  };
  for (const auto& [bytes, expected] : cases) {
    WriteBytes(ini, bytes);
    const ChartSettings read = ReadChartSettings(ini);
    EXPECT_EQ(read.open, expected.open) << bytes;
    EXPECT_EQ(read.width, expected.width) << bytes;
    EXPECT_EQ(read.height, expected.height) << bytes;
  }
}

// Each side by its name; a file from before the chart could dock, or a side
// of no known name, docks it on the right, not floating.
TEST(ChartSettingsTest, TheChartsSideAndFloatingPlaceReadBack) {
  TempFolder temp;
  const std::string ini = temp.path() + "Tovrask.ini";
  const struct {
    std::string bytes;
    ChartSide side;
    bool floating;
  } cases[] = {
      {.bytes = "[GROWTH_CHART]\r\nOpen=1\r\n", .side = ChartSide::Right, .floating = false},
      {.bytes = "[GROWTH_CHART]\r\nDock=Left\r\n", .side = ChartSide::Left, .floating = false},
      {.bytes = "[GROWTH_CHART]\r\nDock=Top\r\n", .side = ChartSide::Top, .floating = false},
      {.bytes = "[GROWTH_CHART]\r\nDock=Bottom\r\nFloating=1\r\n",
       .side = ChartSide::Bottom,
       .floating = true},
      {.bytes = "[GROWTH_CHART]\r\nDock=Middle\r\nFloating=x\r\n",
       .side = ChartSide::Right,
       .floating = false},
  };
  for (const auto& [bytes, side, floating] : cases) {
    WriteBytes(ini, bytes);
    const ChartSettings read = ReadChartSettings(ini);
    EXPECT_EQ(read.side, side) << bytes;
    EXPECT_EQ(read.floating, floating) << bytes;
  }
}

}  // namespace
}  // namespace tovrask
