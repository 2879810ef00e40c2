// The game's forms of tovrask-calc as real processes on game folders: what each
// form prints for a game worked out by hand, a planet with an error among good
// ones, the usage errors, the note on a missing choice, the game's rows
// against the planet's own CSV, and that none of them writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/calc_process.h"
#include "tests/common/test_files.h"

namespace {

using tovrask::testing::CalcTest;
using tovrask::testing::ChildCommand;
using tovrask::testing::kShortUsage;
using tovrask::testing::Result;
using tovrask::testing::Snapshot;
using tovrask::testing::SplitAtNewlines;
using tovrask::testing::WriteBytes;
namespace fs = std::filesystem;

class GameFormsTest : public CalcTest {
 protected:
  void Planet(const std::string& planet, const std::string& settings,
              const std::string& schedule = "") {
    const std::string folder = game_ + planet + "/Var1/";
    fs::create_directories(folder);
    WriteBytes(folder + "Tovrask.ini", "[CONST]\r\nGAME=g\r\nPLANET_NAME=P" + planet.substr(1) +
                                           "\r\n" + settings + "[CONDITIONS]\r\n");
    WriteBytes(folder + "COL_CAP.txt", schedule);
  }

  // #1 is fully built in turn 1 with L 1050 (CAP 200, COL 10.5 aboard), #2 is
  // an empty planet from turn 2 on whose L stays 0, #3 is fully built in turn 2
  // with L 2100 (CAP 400, COL 21). Res 4 makes industry grow by L / 5.25. Up to
  // turn 10 the game produces 8 x 1050 + 8 x 2100 = 25200; 20 colonists landing
  // on #2 in turn 10 make Pop 160 there, L 40.
  void HandGame() {
    Planet("#1", "TURN=0\r\nSIZE=1050\r\nRES=4\r\nPOP=1050\r\nIND=1050\r\n", "ON 1 CAP = 0\r\n");
    Planet("#2", "TURN=2\r\nSIZE=1000\r\nPOP=0\r\n",
           "ON 2 COL = 5\r\n; a comment\r\nON 12 CAP = 1.5\r\nbad line\r\nON 400 COL = 1\r\n");
    Planet("#3", "TURN=1\r\nSIZE=2100\r\nRES=4\r\nPOP=2100\r\nIND=2100\r\n");
  }

  std::string Folder(const std::string& planet) const { return game_ + planet + "/Var1"; }

  const std::string game_ = root_ + "prog/!g/";
};

TEST_F(GameFormsTest, TheHandGameInEveryForm) {
  HandGame();
  const auto before = Snapshot(root_ + "prog/");

  const Result game = Run({"--game", "--until", "10", game_});
  ASSERT_EQ(game.status, 0) << game.err;
  EXPECT_EQ(game.err, "");
  EXPECT_EQ(game.out,
            "planet\tname\tvariant\tstart\tfull_build_turn\tstop\tproduction\tfolder\n"
            "#1\tP1\tVar1\t0\t1\tThe End.  CAP=POP\t8400.00\t" +
                Folder("#1") +
                "\n"
                "#2\tP2\tVar1\t2\tnone\tnone\t0.00\t" +
                Folder("#2") +
                "\n"
                "#3\tP3\tVar1\t1\t2\tThe End.  CAP=POP\t16800.00\t" +
                Folder("#3") +
                "\n"
                "total\t-\t-\t2\tnone\t-\t25200.00\t" +
                game_ + "\n");

  const Result csv = Run({"--game-csv", "--until=4", game_});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "turn,planets,built,pop,col,l,ind,cap\r\n"
            "2,3,2,3150,31.5,3150,3150,600\r\n"
            "3,3,2,3150,31.5,3150,3150,600\r\n"
            "4,3,2,3150,31.5,3150,3150,600\r\n");

  const Result manifest = Run({"--manifest", game_});
  ASSERT_EQ(manifest.status, 0) << manifest.err;
  EXPECT_EQ(manifest.out,
            "turn\tplanet\tkind\tvalue\tused\n"
            "0\t#3\tCOL\t0\t0\n"  // the default schedule of an empty schedule file
            "0\t#3\tCAP\t0\t0\n"
            "1\t#1\tCAP\t0\t1\n"
            "2\t#2\tCOL\t5\t0\n"
            "12\t#2\tCAP\t1.5\t1\n"
            "400\t#2\tCOL\t1\t0\n");

  const Result destination =
      Run({"--destination", "COL", "--value", "20", "--turn", "10", "--until", "10", game_});
  ASSERT_EQ(destination.status, 0) << destination.err;
  EXPECT_EQ(destination.out,
            "planet\tvariant\tgain\tfull_build_before\tfull_build_after\n"
            "#2\tVar1\t40.00\tnone\t34\n"  // its own full build with the order, after N
            "#1\tVar1\t0.00\t1\t1\n"
            "#3\tVar1\t0.00\t2\t2\n");

  const Result split = Run({"--allocate", "col", "--value", "60", "--turn", "10", "--step", "20",
                            "--until", "10", game_});
  ASSERT_EQ(split.status, 0) << split.err;
  EXPECT_EQ(split.out, "#2\tON 10 COL = 60\ngain: 120.00\nproduction: 25320.00\n");

  // Industry changes nothing anywhere: the first planet takes it all.
  const Result tie = Run({"--allocate", "CAP", "--value", "2.5", "--turn", "10", "--step", "0.5",
                          "--until", "10", game_});
  ASSERT_EQ(tie.status, 0) << tie.err;
  EXPECT_EQ(tie.out, "#1\tON 10 CAP = 2.5\ngain: 0.00\nproduction: 25200.00\n");

  EXPECT_EQ(Snapshot(root_ + "prog/"), before) << "the game's forms write nothing";
}

TEST_F(GameFormsTest, APlanetWithAnErrorAmongGoodOnes) {
  HandGame();
  Planet("#15", "TURN=0\r\nPOP=12abc\r\n");  // after #3: numbers as numbers
  const Result game = Run({"--game", "--until", "10", game_});
  EXPECT_EQ(game.status, 1);
  EXPECT_EQ(game.err, "tovrask-calc: #15: '12abc' is not a valid floating point value\n");
  const std::vector<std::string> lines = SplitAtNewlines(game.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].substr(0, 3), "#1\t");
  EXPECT_EQ(lines[2].substr(0, 3), "#2\t");
  EXPECT_EQ(lines[3].substr(0, 3), "#3\t");
  EXPECT_EQ(lines[4],
            "#15\tP15\tVar1\t-\t-\terror: '12abc' is not a valid floating point value\t-\t" +
                Folder("#15"));
  EXPECT_EQ(lines[5], "total\t-\t-\t2\tnone\t-\t25200.00\t" + game_);

  const std::string error = "tovrask-calc: #15: '12abc' is not a valid floating point value\n";
  const Result csv = Run({"--game-csv", "--until", "3", game_});
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.err, error);
  EXPECT_EQ(csv.out,
            "turn,planets,built,pop,col,l,ind,cap\r\n"
            "2,3,2,3150,31.5,3150,3150,600\r\n"
            "3,3,2,3150,31.5,3150,3150,600\r\n");

  const Result manifest = Run({"--manifest", game_});
  EXPECT_EQ(manifest.status, 1);
  EXPECT_EQ(manifest.err, error);
  EXPECT_EQ(SplitAtNewlines(manifest.out).size(), 9u) << "#15's default orders are listed too";

  const Result destination =
      Run({"--destination", "COL", "--value", "20", "--turn", "10", "--until", "10", game_});
  EXPECT_EQ(destination.status, 1);
  EXPECT_EQ(destination.err, error) << "once";
  const std::vector<std::string> ranked = SplitAtNewlines(destination.out);
  ASSERT_EQ(ranked.size(), 5u);
  EXPECT_EQ(ranked[1], "#2\tVar1\t40.00\tnone\t34");
  EXPECT_EQ(ranked[4], "#15\tVar1\terror: '12abc' is not a valid floating point value\t-\t-");

  const Result split = Run({"--allocate", "COL", "--value", "60", "--turn", "10", "--step", "20",
                            "--until", "10", game_});
  EXPECT_EQ(split.status, 1);
  EXPECT_EQ(split.err, error);
  EXPECT_EQ(split.out, "#2\tON 10 COL = 60\ngain: 120.00\nproduction: 25320.00\n");
}

// #3 and #12 are fully built in turns 11 and 1: a common turn N before 11
// keeps #3's own full build in every form, and only the total's LATEST says
// that not every planet is built by N. Every form lists #3 before #12.
TEST_F(GameFormsTest, TheFullBuildTurnIsTheRunsOwnAndNumbersSortAsNumbers) {
  Planet("#12", "TURN=0\r\nSIZE=1050\r\nRES=4\r\nPOP=1050\r\nIND=1050\r\n", "ON 4 CAP = 2\r\n");
  Planet("#3", "TURN=0\r\nSIZE=1000\r\nPOP=1000\r\n", "ON 4 COL = 1\r\n");
  struct UntilCase {
    const char* until;
    const char* latest;
  };
  for (const UntilCase c : {UntilCase{"5", "none"}, UntilCase{"45", "11"}}) {
    SCOPED_TRACE(c.until);
    const Result game = Run({"--game", "--until", c.until, game_});
    ASSERT_EQ(game.status, 0) << game.err;
    const std::vector<std::string> lines = SplitAtNewlines(game.out);
    ASSERT_EQ(lines.size(), 4u);
    // planet, name, variant, start and full_build_turn
    const auto firstFive = [](const std::string& line) {
      std::size_t end = 0;
      for (int k = 0; k < 5; ++k) end = line.find('\t', end + 1);
      return line.substr(0, end);
    };
    EXPECT_EQ(firstFive(lines[1]), "#3\tP3\tVar1\t0\t11");
    EXPECT_EQ(firstFive(lines[2]), "#12\tP12\tVar1\t0\t1");
    EXPECT_EQ(firstFive(lines[3]), std::string("total\t-\t-\t0\t") + c.latest);

    const Result destination =
        Run({"--destination", "CAP", "--value", "0", "--turn", "4", "--until", c.until, game_});
    ASSERT_EQ(destination.status, 0) << destination.err;
    EXPECT_EQ(destination.out,
              "planet\tvariant\tgain\tfull_build_before\tfull_build_after\n"
              "#3\tVar1\t0.00\t11\t11\n"
              "#12\tVar1\t0.00\t1\t1\n");
  }
  const Result manifest = Run({"--manifest", game_});
  ASSERT_EQ(manifest.status, 0) << manifest.err;
  EXPECT_EQ(manifest.out,
            "turn\tplanet\tkind\tvalue\tused\n"
            "4\t#3\tCOL\t1\t1\n"
            "4\t#12\tCAP\t2\t0\n");
  const Result split =
      Run({"--allocate", "CAP", "--value", "2", "--turn", "4", "--until", "5", game_});
  ASSERT_EQ(split.status, 0) << split.err;
  EXPECT_EQ(split.out.substr(0, 3), "#3\t");
}

// Planet folders named by hand with a tab or a line end: each form keeps one
// field a value and one row a planet, the name shown with '?' for them.
TEST_F(GameFormsTest, ATabOrALineEndInAFolderNameSplitsNoFieldAndNoRow) {
  Planet("#1\tx", "TURN=0\r\nSIZE=1050\r\nRES=4\r\nPOP=1050\r\nIND=1050\r\n", "ON 1 CAP = 0\r\n");
  Planet("#2\ny", "TURN=2\r\nSIZE=1000\r\nPOP=0\r\n", "ON 2 COL = 5\r\n");
  Planet("#3", "TURN=1\r\nSIZE=2100\r\nRES=4\r\nPOP=2100\r\nIND=2100\r\n");
  Planet("#4\r", "TURN=0\r\nPOP=12\tabc\r\n");
  const auto expectFields = [](const Result& r, std::size_t fields, const std::string& form) {
    for (const std::string& line : SplitAtNewlines(r.out)) {
      if (line.starts_with("gain: ") || line.starts_with("production: ")) continue;
      EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')), fields - 1)
          << form << ": " << line;
    }
    EXPECT_EQ(r.err, "tovrask-calc: #4?: '12?abc' is not a valid floating point value\n") << form;
  };
  const Result game = Run({"--game", "--until", "10", game_});
  expectFields(game, 8, "--game");
  const std::vector<std::string> rows = SplitAtNewlines(game.out);
  ASSERT_EQ(rows.size(), 6u);
  // "#3" is the one numbered folder; the others are names, after it.
  EXPECT_EQ(rows[1].substr(0, 3), "#3\t");
  EXPECT_EQ(rows[2].substr(0, 10), "#1?x\tP1?x\t");
  EXPECT_EQ(rows[3].substr(0, 6), "#2?y\tP");
  EXPECT_EQ(rows[4],
            "#4?\tP4\tVar1\t-\t-\terror: '12?abc' is not a valid floating point value\t-\t" +
                game_ + "#4?/Var1");

  const Result manifest = Run({"--manifest", game_});
  expectFields(manifest, 5, "--manifest");
  EXPECT_NE(manifest.out.find("\n1\t#1?x\tCAP\t0\t1\n2\t#2?y\tCOL\t5\t0\n"), std::string::npos)
      << manifest.out;

  const Result destination =
      Run({"--destination", "COL", "--value", "20", "--turn", "10", "--until", "10", game_});
  expectFields(destination, 5, "--destination");
  EXPECT_EQ(SplitAtNewlines(destination.out).size(), 5u);

  const Result split = Run({"--allocate", "COL", "--value", "60", "--turn", "10", "--step", "20",
                            "--until", "10", game_});
  expectFields(split, 2, "--allocate");
  EXPECT_EQ(split.out, "#2?y\tON 10 COL = 60\ngain: 120.00\nproduction: 25320.00\n");
}

// A planet folder that its player cannot read: its row names the folder by its
// path, as every other row does, and the message says why.
TEST_F(GameFormsTest, APlanetFolderThatCannotBeReadIsARowWithItsPath) {
  if (::geteuid() != 0) GTEST_SKIP() << "the test gives folders to another user, which needs root";
  HandGame();
  RunAsAnotherUser(65534);
  ::chmod((game_ + "#2").c_str(), 0);
  const std::string error = "Cannot open folder " + game_ + "#2/";
  const Result game = Run({"--game", "--until", "10", game_});
  EXPECT_EQ(game.status, 1);
  EXPECT_EQ(game.err, "tovrask-calc: #2: " + error + "\n");
  const std::vector<std::string> rows = SplitAtNewlines(game.out);
  ASSERT_EQ(rows.size(), 5u) << game.out;
  EXPECT_EQ(rows[2], "#2\t-\t-\t-\t-\terror: " + error + "\t-\t" + game_ + "#2");
  const Result destination =
      Run({"--destination", "COL", "--value", "20", "--turn", "10", "--until", "10", game_});
  EXPECT_EQ(SplitAtNewlines(destination.out).back(), "#2\t-\terror: " + error + "\t-\t-");
  EXPECT_EQ(destination.err, game.err) << "one message for one planet";
  ::chmod((game_ + "#2").c_str(), 0755);
  ::chmod(root_.c_str(), 0700);
}

TEST_F(GameFormsTest, UsageErrorsSayWhy) {
  HandGame();
  struct Case {
    std::vector<std::string> args;
    std::string
        reason;  // the first line on standard error, after "tovrask-calc: ", before the short usage
  };
  const std::vector<Case> cases = {
      {{"--destination", "COL", "--value", "20", "--turn", "2", "--until", "10", game_},
       "The arrival turn 2 is not one of the game's turns 3 to 10"},
      {{"--allocate", "COL", "--value", "20", "--turn", "11", "--until", "10", game_},
       "The arrival turn 11 is not one of the game's turns 3 to 10"},
      {{"--allocate", "COL", "--value", "50", "--turn", "5", "--step", "20", game_},
       "The value 50 is not a multiple of the step 20"},
      {{"--allocate", "COL", "--value", "50", "--turn", "5", "--step", "0", game_},
       "The step must be greater than 0"},
      {{"--allocate", "COL", "--value", "50", "--turn", "5", "--step", "-5", game_},
       "The step must be greater than 0"},
      {{"--allocate", "COL", "--value", "1E3", "--turn", "5", game_},
       "'--value' of '--allocate' needs a decimal number such as 40 or 2.5, not '1E3'"},
      {{"--allocate", "COL", "--value", "0.001", "--step", "0.0000005", "--turn", "5", game_},
       "'--step' of '--allocate' needs a decimal number such as 40 or 2.5, not '0.0000005'"},
      {{"--allocate", "COL", "--value", "10001", "--turn", "5", "--until", "10", game_},
       "The value holds more than 10000 steps"},
      {{"--allocate", "COL", "--value", "50000000000000", "--step", "0.000001", "--turn", "10",
        game_},
       "The value holds more than 10000 steps"},
      // The value and the step are checked before any folder is read.
      {{"--allocate", "COL", "--value", "10001", "--turn", "5", root_ + "nowhere"},
       "The value holds more than 10000 steps"},
      {{"--allocate", "COL", "--value", "50", "--turn", "5", "--step", "20", root_ + "nowhere"},
       "The value 50 is not a multiple of the step 20"},
      {{"--destination", "COL", "--value", "20", "--turn", "3", "--until", "2", game_},
       "The arrival turn 3 is not one of the game's turns: the game ends in its start turn 2"},
      {{"--game"}, "'--game' needs one game folder GAMEDIR, not 0"},
      {{"--game-csv", game_, game_}, "'--game-csv' needs one game folder GAMEDIR, not 2"},
      {{"--manifest", "--until", "5", game_},
       "'--until' goes only with --csv, --json, --summary, --compare, --game, --game-csv, "
       "--destination, --allocate or --ships"},
      {{"--game", "--step", "5", game_}, "'--step' goes only with --allocate"},
      {{"--destination", "COL", "--value", "20", game_}, "'--destination' needs '--turn T'"},
      {{"--destination", "IND", "--value", "20", "--turn", "5", game_},
       "'--destination' needs COL or CAP, not 'IND'"},
      {{"--allocate", "COL", "--turn", "5", game_}, "'--allocate' needs '--value V'"},
      {{"--game", "--turn", "x5", game_}, "'--turn' needs a whole number, not 'x5'"},
      {{"--game", "--summary", game_}, "'--summary' cannot be used with '--game'"},
      {{"--game", "--frobnicate", game_}, "unknown option '--frobnicate'"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err, "tovrask-calc: " + c.reason + "\n" + kShortUsage) << shown;
  }
}

// A terminal is shown the forms' own tabs and line ends as they are, so that
// their rows can be read (and copied into a spreadsheet) there; only the
// control characters that come from the files are shown as '?'.
TEST_F(GameFormsTest, ATerminalGetsTheFormsOwnSeparators) {
  HandGame();
  WriteBytes(Folder("#1") + "/Tovrask.ini",
             "[CONST]\r\nPLANET_NAME=P\t1\x1b[2J\r\nTURN=0\r\nSIZE=1050\r\nRES=4\r\n"
             "POP=1050\r\nIND=1050\r\n");
  const std::vector<std::string> game = {"--game", "--until", "10", game_};
  const std::string planet = "\tVar1\t0\t1\tThe End.  CAP=POP\t8400.00\t" + Folder("#1");
  const Result shown = RunOnTerminal(game);
  ASSERT_EQ(shown.status, 0) << shown.out;
  const std::vector<std::string> lines = SplitAtNewlines(shown.out);
  EXPECT_EQ(lines.at(0), "planet\tname\tvariant\tstart\tfull_build_turn\tstop\tproduction\tfolder");
  EXPECT_EQ(lines.at(1), "#1\tP?1?[2J" + planet);

  for (const std::vector<std::string>& args :
       {game,
        std::vector<std::string>{"--game-csv", "--until", "4", game_},
        {"--manifest", game_},
        {"--destination", "COL", "--value", "20", "--turn", "10", "--until", "10", game_},
        {"--allocate", "COL", "--value", "60", "--turn", "10", "--step", "20", game_}}) {
    const Result piped = Run(args);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(RunOnTerminal(args).out, piped.out) << args.front();
  }
}

// The names of the files (Windows-1251) come out in UTF-8, as in every other
// form, in the lines and in the messages.
TEST_F(GameFormsTest, TheGamesTextsArePrintedInUtf8) {
  fs::create_directories(Folder("#1"));
  WriteBytes(Folder("#1") + "/Tovrask.ini",
             "[CONST]\r\nPLANET_NAME=\xCC\xE0\xF0\xF1\r\nPOP=1000\r\n");  // "Марс"
  const Result game = Run({"--game", game_});
  ASSERT_EQ(game.status, 0) << game.err;
  EXPECT_EQ(SplitAtNewlines(game.out).at(1).substr(0, 12),
            "#1\t\xD0\x9C\xD0\xB0\xD1\x80\xD1\x81\t");
  const std::string cyrillic = root_ + "prog/!\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0/";  // "!Игра"
  fs::create_directories(cyrillic);
  const Result empty = Run({"--game", cyrillic});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "tovrask-calc: No saved variant in " + cyrillic + "\n");
}

// A planet folder named in Japanese is a row with its error: the game's total
// never leaves it out in silence.
TEST_F(GameFormsTest, APlanetFolderThatWindows1251CannotNameIsARowWithItsError) {
  HandGame();
  const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC";
  fs::create_directories(game_ + japanese + "/Var1");
  WriteBytes(game_ + japanese + "/Var1/Tovrask.ini", "[CONST]\r\nPOP=1000\r\n");
  const std::string error = "The folder's name cannot be held in Windows-1251: " + game_ + "\?\?/";
  const Result game = Run({"--game", "--until", "10", game_});
  EXPECT_EQ(game.status, 1);
  EXPECT_EQ(game.err, "tovrask-calc: ??: " + error + "\n");
  const std::vector<std::string> rows = SplitAtNewlines(game.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[4], "??\t-\t-\t-\t-\terror: " + error + "\t-\t" + game_ + "??");

  fs::remove_all(game_ + "#1");
  fs::remove_all(game_ + "#2");
  fs::remove_all(game_ + "#3");
  const Result alone = Run({"--game", game_});
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err, "tovrask-calc: ??: " + error + "\n");
  EXPECT_EQ(SplitAtNewlines(alone.out).size(), 3u) << alone.out;
}

TEST_F(GameFormsTest, OtherErrorsAndNotes) {
  const Result missing = Run({"--game", root_ + "nowhere"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "tovrask-calc: Cannot open folder " + root_ + "nowhere/\n");

  // A folder that holds no planet with a saved variant is no game: a mistyped
  // GAMEDIR once printed a game of no planets and exit status 0.
  const std::string empty = root_ + "empty/";
  fs::create_directories(empty + "#1/Var1");
  WriteBytes(empty + "notes.txt", "");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--game", empty},
        {"--game-csv", empty},
        {"--manifest", empty},
        {"--destination", "COL", "--value", "5", "--turn", "3", empty},
        {"--allocate", "COL", "--value", "5", "--turn", "3", empty}}) {
    const Result refused = Run(args);
    EXPECT_EQ(refused.status, 1) << args.front();
    EXPECT_EQ(refused.out, "") << args.front();
    EXPECT_EQ(refused.err, "tovrask-calc: No saved variant in " + empty + "\n") << args.front();
  }

  HandGame();
  WriteBytes(game_ + "Game.ini", "[CHOSEN]\r\n#3=Var4\r\n");
  const Result noted = Run({"--game", "--until", "10", game_});
  EXPECT_EQ(noted.status, 0);
  EXPECT_EQ(noted.err,
            "tovrask-calc: The chosen variant Var4 of #3 holds no saved variant; Var1 is used\n");
  EXPECT_EQ(SplitAtNewlines(noted.out).back(), "total\t-\t-\t2\tnone\t-\t25200.00\t" + game_);
}

// No turn comes after turn 2147483647: a planet's run ends there instead of
// wrapping to a negative full-build turn, which the game would count as built.
TEST_F(GameFormsTest, TurnsNearTheLastOneNeverWrap) {
  Planet("#1", "TURN=2147483640\r\nSIZE=1000\r\nRES=10\r\nPOP=100\r\n");
  const Result summary = Run({"--summary", Folder("#1")});
  ASSERT_EQ(summary.status, 0) << summary.err;
  const std::vector<std::string> lines = SplitAtNewlines(summary.out);
  EXPECT_EQ(lines.at(0), "full_build_turn: none");
  EXPECT_EQ(lines.at(3), "stop: OutOfRange. Turn>2147483647");
  EXPECT_EQ(lines.at(6).substr(0, 23), "final: turn=2147483647 ");

  const Result game = Run({"--game", game_});
  ASSERT_EQ(game.status, 0) << game.err;
  EXPECT_EQ(SplitAtNewlines(game.out).at(1),
            "#1\tP1\tVar1\t2147483640\tnone\tOutOfRange. Turn>2147483647\t402.26\t" + Folder("#1"));
  EXPECT_EQ(SplitAtNewlines(Run({"--game-csv", game_}).out).back(),
            "2147483647,1,0,171.38242687795199,0,92.12946657967136,65.71181314691115,0\r");

  Planet("#1", "TURN=2147483647\r\nPOP=100\r\n");
  const Result late = Run({"--destination", "COL", "--value", "1", "--turn", "5", game_});
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(SplitAtNewlines(late.err).at(0),
            "tovrask-calc: The arrival turn 5 is not one of the game's turns: the game ends in its "
            "start turn 2147483647");
  const Result solve = Run({"--solve", "COL", "--turn", "5", "--by", "10", Folder("#1")});
  EXPECT_EQ(solve.status, 1);
  EXPECT_EQ(solve.err,
            "tovrask-calc: The arrival turn 5 is not a computed turn of the run: it computes none "
            "after its start turn 2147483647\n");
}

// 10000 steps and 6 decimals are the most that a split takes (a game of one
// planet: each step is one more run of it).
TEST_F(GameFormsTest, TheSplitsLimitsAtTheirEdges) {
  Planet("#2", "TURN=2\r\nSIZE=1000\r\nPOP=0\r\n");
  const Result fine = Run({"--allocate", "COL", "--value", "0.001", "--step", "0.000005", "--turn",
                           "10", "--until", "10", game_});
  ASSERT_EQ(fine.status, 0) << fine.err;
  EXPECT_EQ(fine.out, "#2\tON 10 COL = 0.001\ngain: 0.00\nproduction: 0.00\n");
  // 10000 colonists fill the planet: Pop 1000, L 250 in turn 10.
  const Result most =
      Run({"--allocate", "COL", "--value", "10000", "--turn", "10", "--until", "10", game_});
  ASSERT_EQ(most.status, 0) << most.err;
  EXPECT_EQ(most.out, "#2\tON 10 COL = 10000\ngain: 250.00\nproduction: 250.00\n");
}

// The first `bytes` bytes that tovrask-calc writes into a pipe, in a child
// with little memory; then the child is stopped.
std::string FirstBytesThroughAPipe(const std::vector<std::string>& args, std::size_t bytes) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  ChildCommand child(args, {});
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::alarm(20);              // a form that holds its rows would compute for ever
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer's shadow memory needs the whole address space
    const rlimit memory{1u << 30, 1u << 30};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    child.Exec();
    ::_exit(121);
  }
  ::close(pipeFds[1]);
  std::string got;
  char buffer[65536];
  for (ssize_t read; got.size() < bytes && (read = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    got.append(buffer, static_cast<std::size_t>(read));
  ::kill(pid, SIGKILL);
  ::close(pipeFds[0]);
  ::waitpid(pid, nullptr, 0);
  return got;
}

// Up to the last turn there is, the game's rows would never fit in memory:
// they come out as they are made, the first ones at once.
TEST_F(GameFormsTest, TheGamesRowsComeOutAsTheyAreMade) {
  HandGame();
  const Result first = Run({"--game-csv", "--until", "40", game_});
  ASSERT_EQ(first.status, 0) << first.err;
  constexpr std::size_t kBytes = 4u << 20;  // some 100000 rows
  const std::string streamed =
      FirstBytesThroughAPipe({"--game-csv", "--until", "2147483647", game_}, kBytes);
  ASSERT_GE(streamed.size(), kBytes) << streamed;
  EXPECT_EQ(streamed.substr(0, first.out.size()), first.out);
}

// A planet saved by a real calculation with auto-save on: the game's sums of a
// game of that one planet are its own rows, number for number.
TEST_F(GameFormsTest, AOnePlanetGameSumsToThePlanetsOwnRows) {
  WriteBytes(dir_ + "Tovrask.ini",
             "[CONST]\r\nGAME=game1\r\nTURN=3\r\nPLANET=12\r\nVARIANT=2\r\nSIZE=1500\r\n"
             "RES=5\r\nPOP=40\r\nIND=40\r\n[CONDITIONS]\r\nYesSaveInfoInSubDir=1\r\n");
  WriteBytes(dir_ + "COL_CAP.txt", "ON 6 COL = 3\r\nON 9 CAP = 20\r\n");
  ASSERT_EQ(Run({"--save", dir_}).status, 0);
  const std::string variant = dir_ + "!game1/#12/Var2";
  ASSERT_TRUE(fs::exists(variant + "/Result.txt"));

  const Result own = Run({"--csv", variant});
  const Result game = Run({"--game-csv", dir_ + "!game1"});
  ASSERT_EQ(own.status, 0) << own.err;
  ASSERT_EQ(game.status, 0) << game.err;
  const std::vector<std::string> rows = SplitAtNewlines(own.out);
  const std::vector<std::string> sums = SplitAtNewlines(game.out);
  ASSERT_EQ(rows.size(), sums.size());
  ASSERT_GT(rows.size(), 20u);
  const auto fields = [](const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
         start = comma + 1) {
      out.push_back(line.substr(start, comma - start));
    }
    out.push_back(line.substr(start));
    return out;
  };
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const std::vector<std::string> row = fields(rows[k]);  // turn,size,res,pop,col,l,ind,cap,t\r
    const std::vector<std::string> sum = fields(sums[k]);  // turn,planets,built,pop,...,cap\r
    ASSERT_EQ(sum.size(), 8u);
    EXPECT_EQ(sum[0], row[0]);
    EXPECT_EQ(sum[1], "1");
    for (std::size_t field = 3; field <= 6; ++field) EXPECT_EQ(sum[field], row[field]) << k;
    EXPECT_EQ(sum[7], row[7] + "\r") << k;
  }
}

}  // namespace
