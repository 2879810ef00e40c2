// The game's order of planets and the label a planet is shown by.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/planet_label.h"

namespace tovrask {
namespace {

TEST(PlanetOrderTest, NumberedFoldersComeFirstByNumberThenTheNamedOnes) {
  struct OrderCase {
    const char* before;
    const char* after;
  };
  const OrderCase cases[] = {
      {.before = "#3", .after = "#12"},
      {.before = "#9", .after = "#10"},
      {.before = "#12", .after = "#100"},
      {.before = "#99", .after = "Alpha"},
      {.before = "#12", .after = "!early"},  // a name that sorts before '#' by its bytes
      {.before = "#7", .after = "#7a"},      // no number alone: a name
      {.before = "#07", .after = "#7"},      // the same number: by the bytes
      {.before = "Alpha", .after = "Beta"},
      {.before = "Moon2", .after = "Moon10"},
      {.before = "Moon", .after = "Moon1"},
      {.before = "Zeta", .after = "\xC0\xEB\xFC\xF4\xE0"},  // Windows-1251 letters after ASCII
      {.before = "#18446744073709551615", .after = "#18446744073709551616"},  // beyond 64 bits
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " < " + c.after);
    EXPECT_TRUE(PlanetFolderBefore(c.before, c.after));
    EXPECT_FALSE(PlanetFolderBefore(c.after, c.before));
    EXPECT_FALSE(PlanetFolderBefore(c.before, c.before));
  }
  std::vector<std::string> planets = {"Cyrus", "#12", "Moon10", "#3", "#1", "Moon2", "#20"};
  std::sort(planets.begin(), planets.end(), PlanetFolderBefore);
  EXPECT_EQ(planets,
            (std::vector<std::string>{"#1", "#3", "#12", "#20", "Cyrus", "Moon2", "Moon10"}));
}

TEST(PlanetLabelTest, TheFolderAndTheNameOnceEach) {
  struct LabelCase {
    const char* folder;
    const char* name;
    const char* label;
  };
  const LabelCase cases[] = {
      {.folder = "#7", .name = "Brena", .label = "#7 Brena"},
      {.folder = "Cyrus", .name = "Cyrus", .label = "Cyrus"},
      {.folder = "#7", .name = "", .label = "#7"},
      {.folder = "#7", .name = "None", .label = "#7"},
      {.folder = "Alpha_C", .name = "Alpha.C", .label = "Alpha_C Alpha.C"},
  };
  for (const LabelCase& c : cases) EXPECT_EQ(PlanetLabel(c.folder, c.name), c.label) << c.label;
}

}  // namespace
}  // namespace tovrask
