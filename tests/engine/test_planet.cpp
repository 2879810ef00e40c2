// The growth rules, checked against the game's own figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/planet.h"

namespace tovrask {
namespace {

// Rounds through printf, so the tests compare the digits a reader would see and not the stored
// bits. Text longer than 63 characters is cut off at the buffer's end.
std::string Fixed(double value, int decimals = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Builds a state whose production matches its population and industry. L has to be set before the
// first GrowPlanet, which works from the production it finds: 1000 population without industry
// gives 250.
PlanetState Start(double size, double res, double pop, double col, double ind, double cap) {
  PlanetState s{size, res, pop, col, ind, cap, 0};
  // The 0 put in L above is only a placeholder until the other figures are in place.
  s.L = Production(s);
  return s;
}

// One computed turn in the run's order, without deliveries; true while the
// planet is not fully built.
bool Turn(PlanetState& s, bool& terraforming, double maxSize = 2500) {
  GrowPlanet(s, terraforming);
  LandCargo(s, 0, 0);
  if (terraforming) {
    ApplyTerraformLimits(s, terraforming, maxSize);
    // True even when the limits have just ended terraforming: the planet still has its ordinary
    // growth ahead.
    return true;
  }
  // Exact equality of doubles works here because a full planet has Pop set to Size and IND set to
  // Pop, not merely brought close to them.
  return !(s.Pop == s.Size && s.IND == s.Pop);
}

// Pop, COL, L, IND, CAP with 2 decimals, as a narrow row shows them.
std::vector<std::string> Narrow(const PlanetState& s) {
  return {Fixed(s.Pop), Fixed(s.COL), Fixed(s.L), Fixed(s.IND), Fixed(s.CAP)};
}
// Like the narrow row, with Size and Res in front, for the tests in which terraforming changes
// these two.
std::vector<std::string> Wide(const PlanetState& s) {
  return {Fixed(s.Size), Fixed(s.Res), Fixed(s.Pop), Fixed(s.COL),
          Fixed(s.L),    Fixed(s.IND), Fixed(s.CAP)};
}

TEST(GrowPlanet, FirstTurnOfAFullPlanetMakesColonistsAndIndustry) {
  PlanetState s = Start(1000, 10, 1000, 0, 0, 0);
  GrowPlanet(s, false);
  // Growth leaves L untouched; it is still the starting 250 that the industry gain below was made
  // from.
  EXPECT_EQ(s.L, 250);
  EXPECT_EQ(s.Pop, 1000);
  // 1000 grows by 8 percent to 1080, Size cuts it back to 1000, and the surplus turns into
  // colonists at 8 population each: 80 / 8 = 10.
  EXPECT_EQ(s.COL, 10);  // the 80 surplus population
  // With resources of 10 the gain is L / 5.1, here 250 / 5.1 = 49.0196.
  EXPECT_EQ(Fixed(s.IND, 4), "49.0196");
  EXPECT_EQ(s.CAP, 0);
  LandCargo(s, 0, 0);
  // Landing recomputes production even when nothing is delivered: 1000 * 0.25 + 49.0196 * 0.75 =
  // 286.7647.
  EXPECT_EQ(Fixed(s.L, 4), "286.7647");
}

// In the last row industry passes the population: 981.09 + 985.82 / 5.1 = 1174.39, of which 1000
// stays as industry and 174.39 goes to the stock. That makes turn 11 the first with a fully built
// planet.
TEST(GrowPlanet, OrdinaryRunUntilFullyBuilt) {
  const std::vector<std::vector<std::string>> rows = {
      {"1000.00", "10.00", "286.76", "49.02", "0.00"},
      {"1000.00", "20.00", "328.94", "105.25", "0.00"},
      {"1000.00", "30.00", "377.31", "169.75", "0.00"},
      {"1000.00", "40.00", "432.80", "243.73", "0.00"},
      {"1000.00", "50.00", "496.44", "328.59", "0.00"},
      {"1000.00", "60.00", "569.45", "425.93", "0.00"},
      {"1000.00", "70.00", "653.19", "537.59", "0.00"},
      {"1000.00", "80.00", "749.25", "665.66", "0.00"},
      {"1000.00", "90.00", "859.43", "812.58", "0.00"},
      {"1000.00", "100.00", "985.82", "981.09", "0.00"},
      {"1000.00", "110.00", "1000.00", "1000.00", "174.39"},
  };
  PlanetState s = Start(1000, 10, 1000, 0, 0, 0);
  bool terraforming = false;
  for (std::size_t turn = 1; turn <= rows.size(); ++turn) {
    const bool goesOn = Turn(s, terraforming);
    EXPECT_EQ(Narrow(s), rows[turn - 1]) << "turn " << turn;
    // Every turn but the last must report that the run goes on, so stopping too early fails as
    // well as stopping too late.
    EXPECT_EQ(goesOn, turn < rows.size()) << "turn " << turn;
  }
}

TEST(GrowPlanet, TerraformingUntilTheSizeLimitThenOrdinaryGrowth) {
  PlanetState s = Start(1000, 10, 1000, 0, 1000, 0);
  bool terraforming = true;
  Turn(s, terraforming);
  // From L = 1000: the size gains 0.1 * 1000, the resources lose 0.3 * 10 * 1000 / 1000 = 3, and
  // industry stands still. Population reaches 1080 and fits, because it is held against the new
  // size of 1100.
  EXPECT_EQ(Wide(s), (std::vector<std::string>{"1100.00", "7.00", "1080.00", "0.00", "1020.00",
                                               "1000.00", "0.00"}));
  for (int turn = 2; turn <= 12; ++turn) {
    Turn(s, terraforming);
    ASSERT_TRUE(terraforming) << "turn " << turn;
  }
  Turn(s, terraforming);  // the 13th: the size passes 2500
  EXPECT_FALSE(terraforming);
  // L shows 1376.23 and not the 1375 that 2500 population and 1000 industry would give: it was
  // computed at landing, before the limits cut the population to 2500.
  EXPECT_EQ(Wide(s), (std::vector<std::string>{"2500.00", "0.39", "2500.00", "23.85", "1376.23",
                                               "1000.00", "0.00"}));
  int turn = 13;
  // The bound of 100 turns only keeps a planet that never gets fully built from hanging the test.
  for (bool goesOn = true; goesOn && turn < 100;) {
    ++turn;
    goesOn = Turn(s, terraforming);
  }
  EXPECT_EQ(turn, 20);
  // Seven ordinary turns on a full planet add 2500 * 0.08 / 8 = 25 colonists each: 23.85 + 175 =
  // 198.85.
  EXPECT_EQ(Wide(s), (std::vector<std::string>{"2500.00", "0.39", "2500.00", "198.85", "2500.00",
                                               "2500.00", "220.45"}));
}

// Planets on which the game's arithmetic and a faulty form of it print other
// digits (the first two found by searching random planets); one turn each.
TEST(GrowPlanet, TheGamesArithmeticShowsInThePrintedDigits) {
  struct DigitCase {
    const char* fault;  // what would print the other digit
    PlanetState start;
    bool terraforming;
    std::vector<std::string> wide;
  };
  const DigitCase cases[] = {
      // 1883 * 0.08 gives a surplus of 33.64 and 4.205 colonists: the
      // extended 0.08 lies below 0.08, the double one above it (4.21).
      {.fault = "the growth constant 0.08 read as a double",
       .start = Start(2000, 66.3, 1883, 0, 18, 0),
       .terraforming = false,
       .wide = {"2000.00", "66.30", "2000.00", "4.20", "585.92", "114.56", "0.00"}},
      // A gain of 0.275 on a size of 1.01: 1.285, which the gain rounded to a
      // double first puts above the half (1.28 without that rounding).
      {.fault = "the size gain added without being rounded to a double first",
       .start = Start(1.01, 10, 11, 0, 0, 0),
       .terraforming = true,
       .wide = {"1.29", "1.83", "1.29", "1.32", "0.32", "0.00", "0.00"}},
      // Industry grown past the population goes to a stock of 100 that was
      // there before: 100 + 58.04 (58.04 when the surplus replaced the stock).
      {.fault = "the industry surplus put in place of the stock instead of added to it",
       .start = Start(1000, 10, 500, 0, 500, 100),
       .terraforming = false,
       .wide = {"1000.00", "10.00", "540.00", "0.00", "540.00", "540.00", "158.04"}},
  };
  for (const DigitCase& c : cases) {
    // Worked on as a copy, since the table is constant and Turn changes both the state and the
    // flag.
    PlanetState s = c.start;
    bool terraforming = c.terraforming;
    Turn(s, terraforming);
    EXPECT_EQ(Wide(s), c.wide) << c.fault;
  }
}

TEST(GrowPlanet, ColonistsOnAPlanetWithRoomBecomePopulation) {
  // Colonists aboard settle while there is room: 100 grows to 108, and 10 colonists add 80, which
  // gives 188. Industry gains 25 / 5.1 = 4.90.
  PlanetState s = Start(1000, 10, 100, 10, 0, 0);
  bool terraforming = false;
  Turn(s, terraforming);
  EXPECT_EQ(Narrow(s), (std::vector<std::string>{"188.00", "0.00", "50.68", "4.90", "0.00"}));
  EXPECT_EQ(s.COL, 0);
}

// Industry is held to the grown population, not the starting one: 500 + 500 / 5.1 = 598.04 against
// 540 leaves 58.04 for the stock.
TEST(GrowPlanet, IndustryPastPopulationGoesToTheStock) {
  PlanetState s = Start(1000, 10, 500, 0, 500, 0);
  GrowPlanet(s, false);
  EXPECT_EQ(s.Pop, 540);
  EXPECT_EQ(s.IND, 540);
  EXPECT_EQ(Fixed(s.CAP), "58.04");
  LandCargo(s, 0, 50);  // IND is not below Pop: the delivery stays in the stock
  EXPECT_EQ(s.IND, 540);
  EXPECT_EQ(Fixed(s.CAP), "108.04");
}

TEST(GrowPlanet, NoIndustryGrowthWithoutResources) {
  // Res 0 skips the whole step, the clamp of industry to population included.
  PlanetState s = Start(100, 0, 100, 0, 200, 0);
  GrowPlanet(s, false);
  EXPECT_EQ(s.IND, 200);
  EXPECT_EQ(s.CAP, 0);
  // The same planet with resources: 200 + 175 / 5.1 = 234.31 is cut to the population of 100, so
  // about 134.31 reaches the stock. The 100 industry already in excess moves along with the gain.
  PlanetState withRes = Start(100, 10, 100, 0, 200, 0);
  GrowPlanet(withRes, false);
  EXPECT_EQ(withRes.IND, 100);
  EXPECT_GT(withRes.CAP, 100);
}

TEST(GrowPlanet, TerraformingGrowsNoIndustry) {
  PlanetState s = Start(1000, 10, 500, 0, 100, 0);
  GrowPlanet(s, true);
  EXPECT_EQ(s.IND, 100);
  EXPECT_EQ(s.Size, 1020);                 // 0.1 * L of 200
  // The loss has to be taken before the size grows; divided by the new 1020 it would leave
  // 9.411765.
  EXPECT_EQ(Fixed(s.Res, 6), "9.400000");  // 0.3 * 10 * 200 / 1000 lost, with the old size
}

// The loss is divided by the size, so a size of 0 needs its own path: the resources become 0
// whatever they were, negative included, and no infinity or NaN appears. The size still grows by
// 0.1 * 25 = 2.5.
TEST(GrowPlanet, SizeZeroUsesTheResourcesUp) {
  for (double res : {10.0, 0.0, -3.0}) {
    PlanetState s = Start(0, res, 100, 0, 0, 0);
    bool terraforming = true;
    GrowPlanet(s, terraforming);
    EXPECT_EQ(s.Res, 0) << res;
    EXPECT_EQ(s.Size, 2.5) << res;
    EXPECT_TRUE(IsFinite(s)) << res;
    LandCargo(s, 0, 0);
    // Resources of 0 end terraforming here, though the size is far below the limit.
    ApplyTerraformLimits(s, terraforming, 2500);
    EXPECT_FALSE(terraforming) << res;
    EXPECT_TRUE(IsFinite(s)) << res;
  }
}

// Not quietly zero: the resources go past the double range, which stops the run.
TEST(GrowPlanet, ALossBeyondDoubleLeavesResourcesPastTheRange) {
  for (double size : {std::numeric_limits<double>::denorm_min(), 1.0}) {
    // The two starts overflow in different ways: the first divides by the smallest double, the
    // second multiplies 1e300 by a production of 2.5e299. Both losses fit the extended format and
    // become infinite only when stored as a double.
    PlanetState s = Start(size, size == 1.0 ? 1e300 : 10, 1e300, 0, 0, 0);
    GrowPlanet(s, true);
    EXPECT_EQ(s.Res, -std::numeric_limits<double>::infinity()) << size;
    EXPECT_FALSE(IsFinite(s)) << size;
  }
}

// The boundary between growing into the room and overflowing it. A planet that is exactly full
// counts as having no room, so colonists delivered afterwards are kept and not turned into
// population.
TEST(GrowPlanet, PopulationExactlyAtSizeIsNoSurplus) {
  // 1000 + 80 reaches the size exactly: no colonists, and no landing later.
  PlanetState s = Start(1080, 10, 1000, 0, 0, 0);
  GrowPlanet(s, false);
  EXPECT_EQ(s.Pop, 1080);
  EXPECT_EQ(s.COL, 0);
  LandCargo(s, 5, 0);
  EXPECT_EQ(s.Pop, 1080);
  EXPECT_EQ(s.COL, 5);  // the delivery stays aboard
}

// The lower-case fields are the figures expected after landing. The last figure of each before
// state, L, is left at 0, so the check of L passes only if LandCargo computes it itself.
struct LandingCase {
  const char* what;
  PlanetState before;
  double dCOL, dCAP;
  double pop, col, ind, cap;
};

class LandCargoCases : public testing::TestWithParam<LandingCase> {};

// One colonist lands as 8 population and one unit of stock as one industry. With room for 100, 20
// colonists would bring 160, so 60 is too much and 60 / 8 = 7.5 stay aboard. Negative deliveries
// follow the same path: -2 colonists take 16 population, but from a full planet they remain as COL
// = -2.
TEST_P(LandCargoCases, LandsByTheRules) {
  const LandingCase& c = GetParam();
  PlanetState s = c.before;
  LandCargo(s, c.dCOL, c.dCAP);
  EXPECT_EQ(s.Pop, c.pop);
  EXPECT_EQ(s.COL, c.col);
  EXPECT_EQ(s.IND, c.ind);
  EXPECT_EQ(s.CAP, c.cap);
  // The formula is written out here and not taken from Production, so an error in that function
  // cannot hide itself.
  EXPECT_EQ(s.L, s.Pop * 0.25 + s.IND * 0.75);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, LandCargoCases,
                         testing::Values(LandingCase{.what = "colonists fill the room",
                                                     .before = {1000, 10, 900, 0, 900, 0, 0},
                                                     .dCOL = 10,
                                                     .dCAP = 0,
                                                     .pop = 980,
                                                     .col = 0,
                                                     .ind = 900,
                                                     .cap = 0},
                                         LandingCase{.what = "surplus stays aboard",
                                                     .before = {1000, 10, 900, 0, 900, 0, 0},
                                                     .dCOL = 20,
                                                     .dCAP = 0,
                                                     .pop = 1000,
                                                     .col = 7.5,
                                                     .ind = 900,
                                                     .cap = 0},
                                         LandingCase{.what = "no room: all stay",
                                                     .before = {1000, 10, 1000, 3, 1000, 0, 0},
                                                     .dCOL = 4,
                                                     .dCAP = 0,
                                                     .pop = 1000,
                                                     .col = 7,
                                                     .ind = 1000,
                                                     .cap = 0},
                                         LandingCase{.what = "taken colonists lower Pop",
                                                     .before = {1000, 10, 900, 0, 900, 0, 0},
                                                     .dCOL = -2,
                                                     .dCAP = 0,
                                                     .pop = 884,
                                                     .col = 0,
                                                     .ind = 900,
                                                     .cap = 0},
                                         LandingCase{.what = "taken from a full planet",
                                                     .before = {1000, 10, 1000, 0, 1000, 0, 0},
                                                     .dCOL = -2,
                                                     .dCAP = 0,
                                                     .pop = 1000,
                                                     .col = -2,
                                                     .ind = 1000,
                                                     .cap = 0},
                                         LandingCase{.what = "the whole stock turns into industry",
                                                     .before = {1000, 10, 1000, 0, 900, 60, 0},
                                                     .dCOL = 0,
                                                     .dCAP = 30,
                                                     .pop = 1000,
                                                     .col = 0,
                                                     .ind = 990,
                                                     .cap = 0},
                                         LandingCase{.what = "stock beyond population stays",
                                                     .before = {1000, 10, 1000, 0, 900, 60, 0},
                                                     .dCOL = 0,
                                                     .dCAP = 50,
                                                     .pop = 1000,
                                                     .col = 0,
                                                     .ind = 1000,
                                                     .cap = 10},
                                         LandingCase{.what = "stock waits while IND = Pop",
                                                     .before = {1000, 10, 1000, 0, 1000, 60, 0},
                                                     .dCOL = 0,
                                                     .dCAP = 5,
                                                     .pop = 1000,
                                                     .col = 0,
                                                     .ind = 1000,
                                                     .cap = 65},
                                         LandingCase{.what = "negative stock lowers IND",
                                                     .before = {1000, 10, 1000, 0, 900, 0, 0},
                                                     .dCOL = 0,
                                                     .dCAP = -10,
                                                     .pop = 1000,
                                                     .col = 0,
                                                     .ind = 890,
                                                     .cap = 0}),
                         [](const auto& info) {
                           // Test names may not hold spaces or punctuation, so only letters and
                           // digits are kept: "no room: all stay" becomes "noroomallstay". Two
                           // descriptions must not shrink to the same name, as names within a
                           // suite have to be unique.
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST(LandCargo, StockConvertsOnceIndustryLagsPopulation) {
  // Without resources industry cannot grow: the grown population pulls the
  // whole stock into industry at landing.
  PlanetState s = Start(1000, 0, 500, 0, 500, 100);
  GrowPlanet(s, false);
  EXPECT_EQ(s.CAP, 100);
  LandCargo(s, 0, 0);
  // Landing takes existing stock too, not just deliveries: 500 + 100 would be 600, the population
  // of 540 caps it, and 60 remain.
  EXPECT_EQ(s.IND, 540);
  EXPECT_EQ(s.CAP, 60);
}

// The state starts above the size limit in three figures, with an L of 1234 that fits none of
// them, so any recomputation or extra clamp would show.
TEST(ApplyTerraformLimits, ClampsSizeAndPopulationOnly) {
  PlanetState s{2600, 5, 2700, 1, 2800, 0, 1234};
  bool terraforming = true;
  ApplyTerraformLimits(s, terraforming, 2500);
  EXPECT_FALSE(terraforming);
  EXPECT_EQ(s.Size, 2500);
  EXPECT_EQ(s.Pop, 2500);
  EXPECT_EQ(s.IND, 2800);  // industry is not clamped
  EXPECT_EQ(s.L, 1234);    // nor is production recomputed
  EXPECT_EQ(s.Res, 5);
}

// The two limits work independently: the row with size 3000 and resources -0.7 has both corrected
// in one call. Resources end terraforming at exactly 0 and negative values are raised to 0,
// whereas a size of exactly 2500 does not end it; only a larger one does.
TEST(ApplyTerraformLimits, ResourcesUsedUp) {
  struct Case {
    double size, res;
    bool stillOn;
    double resAfter;
  };
  for (const Case& c : {Case{.size = 1000, .res = 0.5, .stillOn = true, .resAfter = 0.5},
                        Case{.size = 1000, .res = 0, .stillOn = false, .resAfter = 0},
                        Case{.size = 1000, .res = -0.7, .stillOn = false, .resAfter = 0},
                        Case{.size = 3000, .res = -0.7, .stillOn = false, .resAfter = 0},
                        Case{.size = 2500, .res = 1, .stillOn = true, .resAfter = 1}}) {
    PlanetState s{c.size, c.res, 10, 0, 10, 0, 10};
    bool terraforming = true;
    ApplyTerraformLimits(s, terraforming, 2500);
    EXPECT_EQ(terraforming, c.stillOn) << c.size << " " << c.res;
    EXPECT_EQ(s.Res, c.resAfter) << c.size << " " << c.res;
    EXPECT_EQ(s.Size, std::min(c.size, 2500.0));
  }
}

// The game computes in 80-bit extended precision. These starts come out with
// other printed digits when the same rules run in plain double arithmetic
// (ordinary: COL 3.63 instead of 3.64, terraforming: COL 1.83 instead of 1.84).
TEST(GrowPlanet, ExtendedPrecisionShowsInThePrintedDigits) {
  PlanetState ordinary = Start(200, 1, 101, 15, 78, 35);
  bool off = false;
  Turn(ordinary, off);
  // The surplus behind it: 101 * 1.08 + 15 * 8 = 229.08, less the size of 200, divided by 8 is
  // 3.635, right on a rounding edge. Hexadecimal literals fix every bit, so a single differing
  // rounding step fails the test.
  EXPECT_EQ(ordinary.COL, 0x1.d147ae147ae18p+1);  // 3.6350000000000016; double: 3.634999999999998
  EXPECT_EQ(Fixed(ordinary.COL), "3.64");
  // 78 + 83.75 / 6 + 35 = 126.9583: with resources of 1 the gain is L / 6, and the whole stock of
  // 35 fits below the population of 200.
  EXPECT_EQ(ordinary.IND, 0x1.fbd5555555555p+6);

  PlanetState terraformed = Start(500, 9.9, 426, 9, 90, 22);
  bool on = true;
  Turn(terraformed, on);
  // The size has grown to 500 + 17.4 before the population is held to it: 426 * 1.08 + 72 =
  // 532.08, less 517.4, divided by 8 is 1.835.
  EXPECT_EQ(terraformed.COL, 0x1.d5c28f5c28f8p+0);  // 1.835000000000008; double: 1.8349999999999937
  EXPECT_EQ(Fixed(terraformed.COL), "1.84");
  EXPECT_EQ(terraformed.Res, 0x1.1bb9e060fe47ap+3);
}

TEST(IsFinite, FindsOverflowAndNaN) {
  PlanetState s = Start(1000, 10, 1000, 0, 0, 0);
  EXPECT_TRUE(IsFinite(s));
  s.CAP = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(IsFinite(s));
  // Put back to a finite value so that the NaN in L alone has to be found by the last check.
  s.CAP = 0;
  s.L = std::nan("");
  EXPECT_FALSE(IsFinite(s));
}

}  // namespace
}  // namespace tovrask
