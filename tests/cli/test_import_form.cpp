// The import of a planets table by tovrask-calc as real processes on real game
// folders: a player's turn (the plan against the table, the new variants, the
// choices), the files against those that F9 with auto-save writes, the dry run
// and standard input, the faults of a table and the refusal of an existing
// variant with nothing written, the usage errors, and a write that fails in
// the middle leaving the game as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/calc_process.h"
#include "tests/common/test_files.h"

namespace {

using tovrask::testing::CalcTest;
using tovrask::testing::kShortUsage;
using tovrask::testing::ReadBytes;
using tovrask::testing::Result;
using tovrask::testing::Snapshot;
using tovrask::testing::SplitAtNewlines;
using tovrask::testing::WriteBytes;
namespace fs = std::filesystem;

constexpr const char* kFixedDate = "1700000000";

class ImportFormTest : public CalcTest {
 protected:
  // A variant saved as the window saves one, with auto-save on.
  void Variant(const std::string& planet, const std::string& variant, const std::string& fields,
               const std::string& schedule) {
    const std::string folder = game_ + planet + "/" + variant + "/";
    fs::create_directories(folder);
    WriteBytes(folder + "Tovrask.ini", "[CONST]\r\nGAME=g\r\n" + fields +
                                           "[CONDITIONS]\r\nYesTerraforming=0\r\n"
                                           "YesSaveInfoInSubDir=1\r\n");
    WriteBytes(folder + "COL_CAP.txt", schedule);
  }

  // #3 has a plan from turn 10 (Var1) and an empty folder Var4 beside it; #7
  // has a plan from turn 2 that ended in turn 3, fully built (Var2, chosen in
  // Game.ini over the later Var1).
  void PlayersGame() {
    Variant("#3", "Var1",
            "TURN=10\r\nPLANET=3\r\nPLANET_NAME=Cyrus\r\nVARIANT=1\r\nSIZE=1000\r\nRES=10\r\n"
            "POP=100\r\nCOL=5\r\nIND=50\r\nCAP=3\r\n",
            "ON 11 COL = 4\r\n; keep the comment\r\nON 12 CAP = 2.5\r\nON 13 COL=1\r\n"
            "bad line\r\n");
    fs::create_directories(game_ + "#3/Var4");
    Variant("#7", "Var2",
            "TURN=2\r\nPLANET=7\r\nPLANET_NAME=Brena\r\nVARIANT=2\r\nSIZE=500\r\nRES=1\r\n"
            "POP=500\r\nCOL=0\r\nIND=500\r\nCAP=0\r\n",
            "ON 25 CAP = 1\r\n");
    Variant("#7", "Var1", "TURN=20\r\nPLANET=7\r\nSIZE=400\r\n", "");
    WriteBytes(game_ + "Game.ini", "[CHOSEN]\r\n#7=Var2\r\n#9=Var1\r\n");
  }

  Result Import(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--import"};
    all.insert(all.end(), args.begin(), args.end());
    return Run(all, {{"SOURCE_DATE_EPOCH", kFixedDate}});
  }

  std::string Table(const std::string& bytes) {
    const std::string path = root_ + "planets.tsv";
    WriteBytes(path, bytes);
    return path;
  }

  const std::string game_ = root_ + "prog/!g/";
};

// Turn 12 of the game: #3 grew as its plan says but lost industry, #7's plan
// ended long ago, Alpha.C is a new planet known only by its name.
const char* const kTurn12 =
    "planet\tname\tsize\tres\tpop\tcol\tind\tcap\tnote\n"
    "3\t\t1000\t10\t194,4\t0\t60\t0\tlost a factory\n"
    "0\tAlpha.C\t2000\t5\t10\t1\t0\t0\t\n"
    "7\t\t500\t1\t500\t0\t500\t0\t\n";

TEST_F(ImportFormTest, APlayersTurnPrintsThePlanAgainstTheTableAndWritesTheNewVariants) {
  PlayersGame();
  // The plan's row at turn 12, as the planet's own run prints it.
  const Result planned = Run({"--csv", game_ + "#3/Var1"});
  ASSERT_EQ(planned.status, 0) << planned.err;
  EXPECT_EQ(SplitAtNewlines(planned.out).at(3),
            "12,1000,10,194.4,0,113.2310553633218,86.17474048442907,0,0\r");

  const Result result = Import({Table(kTurn12), "--turn", "12", game_});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "planet\tplan\tquantity\tplanned\tactual\tdifference\n"
            "#3\tVar1\tind\t86.17\t60.00\t-26.17\n"
            "#7\t-\t-\t-\t-\tthe plan ended at turn 3\n"
            "Alpha_C\t-\t-\t-\t-\tno plan\n"
            "\n"
            "planet\tvariant\tfolder\n"
            "#3\tVar5\t" +
                game_ +
                "#3/Var5\n"
                "#7\tVar3\t" +
                game_ +
                "#7/Var3\n"
                "Alpha_C\tVar1\t" +
                game_ + "Alpha_C/Var1\n");

  // The orders up to turn 12 have acted; the rest stays as the player wrote it,
  // the faulty line marked by the run.
  EXPECT_EQ(ReadBytes(game_ + "#3/Var5/COL_CAP.txt"),
            "; keep the comment\r\nON 13 COL=1\r\n;bad line -> Error. ON expected\r\n");
  EXPECT_EQ(ReadBytes(game_ + "#7/Var3/COL_CAP.txt"), "ON 25 CAP = 1\r\n");
  EXPECT_EQ(ReadBytes(game_ + "Alpha_C/Var1/COL_CAP.txt"), "ON 0 COL = 0\r\nON 0 CAP = 0\r\n");
  EXPECT_TRUE(fs::exists(game_ + "Alpha_C/Var1/Alpha.C(g).txt"));
  EXPECT_EQ(ReadBytes(game_ + "Game.ini"),
            "[CHOSEN]\r\n#7=Var3\r\n#9=Var1\r\n#3=Var5\r\n%41lpha_%43=Var1\r\n");

  // The game now reads the new variants: their runs start at turn 12.
  const Result game = Run({"--game", game_});
  ASSERT_EQ(game.status, 0) << game.err;
  const std::vector<std::string> lines = SplitAtNewlines(game.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[1].starts_with("#3\tCyrus\tVar5\t12\t")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("#7\tBrena\tVar3\t12\t")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("Alpha_C\tAlpha.C\tVar1\t12\t")) << lines[3];
}

// F9 with auto-save, made by --save from a program folder of the same inputs,
// writes the very bytes that the import writes.
TEST_F(ImportFormTest, TheNewVariantsFilesAreThoseThatF9WithAutoSaveWrites) {
  PlayersGame();
  ASSERT_EQ(Import({Table(kTurn12), "--turn", "12", game_}).status, 0);

  const std::string window = root_ + "window/";
  fs::create_directories(window);
  WriteBytes(window + "Tovrask.ini",
             "[CONST]\r\nGAME=g\r\nTURN=12\r\nPLANET=3\r\nPLANET_NAME=Cyrus\r\nVARIANT=5\r\n"
             "SIZE=1000\r\nRES=10\r\nPOP=194.4\r\nCOL=0\r\nIND=60\r\nCAP=0\r\n"
             "[CONDITIONS]\r\nYesTerraforming=0\r\nYesSaveInfoInSubDir=1\r\n");
  WriteBytes(window + "COL_CAP.txt", "; keep the comment\r\nON 13 COL=1\r\nbad line\r\n");
  const Result saved = Run({"--save", window}, {{"SOURCE_DATE_EPOCH", kFixedDate}});
  ASSERT_EQ(saved.status, 0) << saved.err;

  const auto written = Snapshot(game_ + "#3/Var5/");
  EXPECT_EQ(written, Snapshot(window + "!g/#3/Var5/"));
  EXPECT_EQ(written.size(), 4u);  // settings, schedule, table and the report
}

TEST_F(ImportFormTest, ADryRunPrintsTheSameAndWritesNothingAndStandardInputIsATable) {
  PlayersGame();
  const auto before = Snapshot(root_ + "prog/");
  const Result dry = Import({Table(kTurn12), "--dry-run", "--turn=12", game_});
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(Snapshot(root_ + "prog/"), before);

  const std::string stdinPath = root_ + "stdin.tsv";
  WriteBytes(stdinPath, kTurn12);
  ASSERT_NE(freopen(stdinPath.c_str(), "rb", stdin), nullptr);
  const Result real = Import({"-", "--turn", "12", game_});
  EXPECT_TRUE(freopen("/dev/null", "rb", stdin));
  ASSERT_EQ(real.status, 0) << real.err;
  EXPECT_EQ(real.out, dry.out);
  EXPECT_TRUE(fs::exists(game_ + "#7/Var3/Tovrask.ini"));
}

// A game folder that is not there yet is made, with the turn from the table.
TEST_F(ImportFormTest, ANewGameFolderWithATurnColumnInWindows1251) {
  const std::string table = Table(
      "name;turn;size;res;pop;col;ind;cap;terraforming\r\n"
      "\xA8\xEB\xEA\xE0;3;1000;10;100;0;0;0;yes\r\n");
  const Result result = Import({table, root_ + "prog/!new"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string folder = root_ + "prog/!new/\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0/Var1/";
  const std::string settings = ReadBytes(folder + "Tovrask.ini");
  EXPECT_NE(settings.find("GAME=new\r\nTURN=3\r\nPLANET=0\r\nPLANET_NAME=\xA8\xEB\xEA\xE0\r\n"),
            std::string::npos)
      << settings;
  EXPECT_NE(settings.find("YesTerraforming=1\r\n"), std::string::npos) << settings;
  EXPECT_EQ(ReadBytes(root_ + "prog/!new/Game.ini"), "[CHOSEN]\r\n\xA8\xEB\xEA\xE0=Var1\r\n");
}

TEST_F(ImportFormTest, AFaultyTableOrAnExistingVariantWritesNothing) {
  PlayersGame();
  const struct {
    std::string table;
    std::string message;
  } cases[] = {
      {.table = "planet\tsize\tres\tpop\tcol\tind\tcap\n3\t1\t1\t1\t1\t1\t1\n4\t1\t1\tx\t1\t1\t1\n",
       .message = "line 3, column pop: 'x' is not a number"},
      {.table = "planet\tsize\tres\tpop\tcol\tind\tcap\tvariant\n8\t1\t1\t1\t1\t1\t1\t\n"
                "7\t1\t1\t1\t1\t1\t1\t1\n",
       .message = "line 3: the variant folder " + game_ + "#7/Var1/ exists already"},
      {.table = "planet\tname\tsize\tres\tpop\tcol\tind\tcap\n3\t\t1\t1\t1\t1\t1\t1\n"
                "03\tCyrus\t1\t1\t1\t1\t1\t1\n",
       .message = "line 3: the planet #3 stands in the table twice (lines 2 and 3)"},
      {.table = "planet\tsize\tres\tpop\tcol\tind\tcap\tturn\n8\t1\t1\t1\t1\t1\t1\t5\n"
                "9\t1\t1\t1\t1\t1\t1\t\n",
       .message = "line 3, column turn: no value"},
  };
  const auto before = Snapshot(root_ + "prog/");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const std::vector<std::string> turn = c.table.find("turn") == std::string::npos
                                              ? std::vector<std::string>{"--turn", "12"}
                                              : std::vector<std::string>{};
    std::vector<std::string> args = {Table(c.table)};
    args.insert(args.end(), turn.begin(), turn.end());
    args.push_back(game_);
    const Result result = Import(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tovrask-calc: " + c.message + "\n");
    EXPECT_EQ(Snapshot(root_ + "prog/"), before);
  }
}

TEST_F(ImportFormTest, UsageErrors) {
  PlayersGame();
  const std::string table = Table(kTurn12);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {.args = {"--import", table, game_},
       .message = "the table has no column turn: '--import' needs '--turn T'"},
      {.args = {"--import", table, "--turn", "12"},
       .message = "'--import' needs one game folder GAMEDIR, not 0"},
      {.args = {"--dry-run", "--game", game_}, .message = "'--dry-run' goes only with --import"},
      {.args = {"--import", table, "--turn", "1", "--until", "5", game_},
       .message = "'--until' goes only with --csv, --json, --summary, --compare, --game, "
                  "--game-csv, --destination, --allocate or --ships"},
      {.args = {"--import", table, "--import", table, game_},
       .message = "'--import' is given twice"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tovrask-calc: " + c.message + "\n" + kShortUsage);
  }
  const Result missing = Run({"--import", root_ + "nothing.tsv", "--turn", "1", game_});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "tovrask-calc: Cannot open file " + root_ + "nothing.tsv\n");
}

// #7's planet folder is read-only (for root too: its capabilities are
// dropped), so the second of three variants cannot be written: the first is
// removed again, nothing else appears and Game.ini stays as it was.
TEST_F(ImportFormTest, AWriteThatFailsInTheMiddleLeavesTheGameAsItWas) {
  PlayersGame();
  const auto before = Snapshot(root_ + "prog/");
  const std::string table = Table(kTurn12);
  ::chmod((game_ + "#7").c_str(), 0555);
  std::vector<std::string> args = {"--import", table, "--turn", "12", game_};
  if (::geteuid() == 0) {
    args.insert(args.begin(), {"--inh-caps=-all", "--bounding-set=-all", "--", program_});
    program_ = "/usr/bin/setpriv";
  }
  const Result result = Run(args, {{"SOURCE_DATE_EPOCH", kFixedDate}});
  ::chmod((game_ + "#7").c_str(), 0755);
  if (result.status == 121) GTEST_SKIP() << "no setpriv to drop root's capabilities";
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "tovrask-calc: Unable to write to " + game_ +
                            "#7/Var3/Tovrask.ini\n"
                            "tovrask-calc: nothing was imported: the game folder is as it was\n");
  EXPECT_EQ(Snapshot(root_ + "prog/"), before);
}

}  // namespace
