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

TEST(ChartSettingsTest, MissingOrUnusableValuesGiveTheDefaults) {
  TempFolder temp;
  const std::string ini = temp.path() + "Tovrask.ini";
  const ChartSettings defaults;
  for (const std::string& bytes :
       {std::string(), std::string("[GROWTH_CHART]\r\nOpen=x\r\nWidth=5\r\nHeight=abc\r\n")}) {
    WriteBytes(ini, bytes);
    const ChartSettings read = ReadChartSettings(ini);
    EXPECT_EQ(read.open, defaults.open) << bytes;
    EXPECT_EQ(read.width, defaults.width) << bytes;
    EXPECT_EQ(read.height, defaults.height) << bytes;
  }
}

}  // namespace
}  // namespace tovrask
