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
  EXPECT_EQ(ReadBytes(ini), before + "[GROWTH_CHART]\r\nOpen=1\r\nWidth=900\r\nHeight=640\r\n");
  const ChartSettings read = ReadChartSettings(ini);
  EXPECT_TRUE(read.open);
  EXPECT_EQ(read.width, 900);
  EXPECT_EQ(read.height, 640);

  IniWriteEntries(ini, ChartSettingsEntries({false, 700, 400}));
  EXPECT_EQ(ReadBytes(ini), before + "[GROWTH_CHART]\r\nOpen=0\r\nWidth=700\r\nHeight=400\r\n");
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

}  // namespace
}  // namespace tovrask
