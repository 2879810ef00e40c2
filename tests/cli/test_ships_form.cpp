// The ships form of tovrask-calc as real processes on a game folder: two ships
// shared out as the game's joint split shares them, one ship everywhere in one
// turn as --allocate splits it, the table from standard input, and the table's
// faults (status 1, nothing computed) and wrong usage (status 2).
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "storage/game_folder.h"
#include "tests/cli/calc_process.h"
#include "tests/common/test_files.h"
#include "text/textutil.h"

namespace {

using tovrask::CargoKind;
using tovrask::Ship;
using tovrask::testing::CalcTest;
using tovrask::testing::kShortUsage;
using tovrask::testing::Result;
using tovrask::testing::Snapshot;
using tovrask::testing::WriteBytes;
namespace fs = std::filesystem;

class ShipsFormTest : public CalcTest {
 protected:
  void Planet(const std::string& planet, const std::string& settings) {
    const std::string folder = game_ + planet + "/Var1/";
    fs::create_directories(folder);
    WriteBytes(folder + "Tovrask.ini",
               "[CONST]\r\nGAME=g\r\n" + settings + "[CONDITIONS]\r\nYesTerraforming=0\r\n");
    WriteBytes(folder + "COL_CAP.txt", "");
  }

  // #2 and #12 are empty planets that colonists start, Alpha a young colony
  // that industry helps; #2 starts a turn later than the others.
  void Game() {
    Planet("#2", "TURN=2\r\nSIZE=1000\r\nRES=3\r\nPOP=0\r\n");
    Planet("#12", "TURN=1\r\nSIZE=1500\r\nRES=1\r\nPOP=0\r\n");
    Planet("Alpha", "TURN=1\r\nSIZE=2000\r\nRES=4\r\nPOP=100\r\nIND=10\r\n");
  }

  // The table as a file of the test's folder.
  std::string Table(const std::string& bytes) {
    const std::string path = root_ + "ships.tsv";
    WriteBytes(path, bytes);
    return path;
  }

  // The game's own answer for these ships, as the form prints it.
  std::string EngineSplit(const std::vector<Ship>& ships, std::int32_t until) {
    const tovrask::GameRead game = tovrask::ReadGame(game_, {});
    const tovrask::GameTurns turns = *tovrask::GameTurnsOf(game.planets, until);
    const tovrask::SplitPlan plan = tovrask::BestJointSplit(game.planets, turns, ships);
    std::string out;
    for (const tovrask::SplitShare& share : plan.shares) {
      out += game.planets[share.planet].folder + "\t" + share.order + "\n";
    }
    return out + "gain: " + tovrask::FixedText(plan.gain, 2) +
           "\nproduction: " + tovrask::FixedText(plan.production, 2) + "\n";
  }

  const std::string game_ = root_ + "prog/!g/";
};

// The game's planets: #2, #12, Alpha.
Ship ShipOf(CargoKind kind, std::int64_t value, std::int64_t step,
            std::vector<std::optional<std::int32_t>> arrival) {
  return {kind, {value, 0}, {step, 0}, std::move(arrival)};
}

TEST_F(ShipsFormTest, TwoShipsAreSharedOutAsTheGameSharesThem) {
  Game();
  const auto before = Snapshot(root_ + "prog/");
  const std::string table = Table(
      "ship\tkind\tvalue\tstep\tplanet\tturn\n"
      "Argo\tCOL\t200\t20\t2\t5\n"
      "Argo\tCOL\t200\t20\t#12\t8\n"
      "Bear\tCAP\t100\t10\tAlpha\t6\n"
      "Argo\tCOL\t200\t20\tAlpha\t4\n"
      "Bear\tCAP\t100\t10\t12\t9\n"
      "Bear\tCAP\t100\t10\t#2\t7\n");
  const Result result = Run({"--ships", table, "--until", "20", game_});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string expected = EngineSplit(
      {ShipOf(CargoKind::COL, 200, 20, {5, 8, 4}), ShipOf(CargoKind::CAP, 100, 10, {7, 9, 6})}, 20);
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.out.find(" = 0\n"), std::string::npos) << "no amount of 0";
  EXPECT_EQ(result.out.find("#2\tON 7 CAP"), std::string::npos) << "#2 gets none of the Bear";
  EXPECT_NE(result.out.find(" COL = "), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(" CAP = "), std::string::npos) << result.out;
  EXPECT_EQ(Snapshot(root_ + "prog/"), before) << "the form writes nothing";
}

// One ship reaching every planet in one turn is --allocate's split, line for
// line; the table comes from standard input, its planets by number and name.
TEST_F(ShipsFormTest, OneShipEverywhereInOneTurnIsAllocatesSplit) {
  Game();
  const std::string stdinPath = Table(
      "Ship;Kind;Value;Step;Planet;Turn\r\n"
      "one;col;200;20;#2;10\r\n"
      "one;COL;200,0;20;12;10\r\n"
      "one;COL;200;20;Alpha;10\r\n");
  ASSERT_NE(freopen(stdinPath.c_str(), "rb", stdin), nullptr);
  const Result ships = Run({"--ships", "-", "--until=20", game_});
  EXPECT_TRUE(freopen("/dev/null", "rb", stdin));
  const Result allocate = Run({"--allocate", "COL", "--value", "200", "--step", "20", "--turn",
                               "10", "--until", "20", game_});
  ASSERT_EQ(allocate.status, 0) << allocate.err;
  ASSERT_EQ(ships.status, 0) << ships.err;
  EXPECT_EQ(ships.err, "");
  EXPECT_EQ(ships.out, allocate.out);
  EXPECT_GE(std::count(allocate.out.begin(), allocate.out.end(), '\n'), 4) << "two planets or more";
}

// The form's workers are the cores the process may run on, not the machine's:
// on one core of a larger machine (a `taskset`, a container's share) the split
// runs on the form's own thread, as on a machine of one core, and no thread is
// started beside it.
TEST_F(ShipsFormTest, OnOneCoreOfALargerMachineTheFormStartsNoThread) {
  if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "a machine of two cores or more";
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  Game();
  const std::string table = Table(
      "ship\tkind\tvalue\tstep\tplanet\tturn\n"
      "Argo\tCOL\t200\t20\t2\t5\n"
      "Argo\tCOL\t200\t20\t#12\t8\n"
      "Bear\tCAP\t100\t10\tAlpha\t6\n");
  const std::string clones = root_ + "clones";
  // The leak checker of a sanitizer build cannot work in a traced process.
  const std::string command =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
      "taskset -c " +
      std::to_string(first) + " strace -f -qq -e trace=clone,clone3 -o '" + clones + "' '" +
      TOVRASK_CALC_PATH + "' --ships '" + table + "' --until 20 '" + game_ + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string traced = tovrask::testing::ReadBytes(clones);
  EXPECT_EQ(traced.find("clone"), std::string::npos) << traced;
}

// A fault of the table is named by its line and column, and nothing is
// computed: no line of a split, whatever else the table holds.
TEST_F(ShipsFormTest, TheTablesFaultsStopTheFormWithStatus1) {
  Game();
  const std::string header = "ship,kind,value,step,planet,turn\n";
  struct Case {
    std::string table;
    std::string message;
  };
  const std::vector<Case> cases = {
      {header + "A,COL,20,,#2,5\nA,COL,20,,Zeta,5\n",
       "line 3, column planet: the game holds no planet 'Zeta'"},
      {header + "A,COL,20,,#2,5\nB,CAP,5,,12,1\n",
       "line 3, column turn: The arrival turn 1 is not one of the game's turns 3 to 20"},
      {header + "A,COL,20,,2,5\nA,COL,20,,#2,6\n",
       "line 3, column planet: the ship 'A' reaches the planet #2 twice (lines 2 and 3)"},
      {header + "A,COL,20,,#2,5\n\nA,CAP,20,,#12,5\n",
       "line 4, column kind: the ship 'A' has COL on line 2, CAP here"},
      {header + "A,COL,20,,#2,5\nB,COL,25,10,#2,5\n",
       "line 3, column value: The value 25 is not a multiple of the step 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const Result r = Run({"--ships", Table(c.table), "--until", "20", game_});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tovrask-calc: " + c.message + "\n");
  }
  // The table's own faults are found before the game folder is read.
  const Result first = Run({"--ships", Table(cases[3].table), root_ + "nowhere"});
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.err, "tovrask-calc: " + cases[3].message + "\n");
  const Result missing = Run({"--ships", root_ + "nowhere.tsv", game_});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "tovrask-calc: Cannot open file " + root_ + "nowhere.tsv\n");
}

TEST_F(ShipsFormTest, WrongUsageSaysWhyWithStatus2) {
  Game();
  const std::string table = Table("ship,kind,value,planet,turn\nA,COL,20,#2,5\n");
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{"--ships"}, "'--ships' needs an argument"},
      {{"--ships", "", game_}, "'--ships' needs a file's name or -, not ''"},
      {{"--ships", table}, "'--ships' needs one game folder GAMEDIR, not 0"},
      {{"--ships", table, game_, game_}, "'--ships' needs one game folder GAMEDIR, not 2"},
      {{"--ships", table, "--turn", "5", game_},
       "'--turn' goes only with --solve, --destination, --allocate or --import"},
      {{"--ships", table, "--step", "5", game_}, "'--step' goes only with --allocate"},
      {{"--ships", table, "--ships", table, game_}, "'--ships' is given twice"},
      {{"--ships", table, "--allocate", "COL", game_},
       "'--allocate' cannot be used with '--ships'"},
      {{"--ships", table, "--save", game_}, "'--save' cannot be used with '--ships'"},
      {{"--ships", table, "--until", "x", game_}, "'--until' needs a whole number, not 'x'"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err, "tovrask-calc: " + c.reason + "\n" + kShortUsage) << shown;
  }
}

}  // namespace
