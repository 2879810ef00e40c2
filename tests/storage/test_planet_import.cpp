// The import of a planets table into a real game folder: what a new variant
// takes from the row and from the planet's chosen variant, how it is numbered,
// the plan held against the table, and the undoing of a write that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "storage/planet_import.h"
#include "storage/textfile.h"
#include "storage/variant_files.h"
#include "tests/common/test_files.h"
#include "text/errors.h"

namespace {

using tovrask::ImportOptions;
using tovrask::ImportPlan;
using tovrask::PrepareImport;
using tovrask::SavedVariant;
using tovrask::TovraskError;
using tovrask::WriteImport;
using tovrask::testing::ReadBytes;
using tovrask::testing::TempFolder;
using tovrask::testing::WriteBytes;
namespace fs = std::filesystem;

std::map<std::string, std::string> FilesBelow(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().string().substr(root.size());
    files[name] = entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<folder>";
  }
  return files;
}

class PlanetImportTest : public ::testing::Test {
 protected:
  PlanetImportTest() {
    options_.env.now = [] { return "19.12.2026 12:00:00"; };
    options_.workers = 2;
    fs::create_directories(game_);
  }

  void Variant(const std::string& planet, const std::string& variant, const std::string& fields,
               const std::string& schedule, bool terraforming = false) {
    const std::string folder = game_ + planet + "/" + variant + "/";
    fs::create_directories(folder);
    WriteBytes(folder + "Tovrask.ini",
               "[CONST]\r\nGAME=g\r\n" + fields +
                   "[CONDITIONS]\r\nYesTerraforming=" + (terraforming ? "1" : "0") + "\r\n");
    WriteBytes(folder + "COL_CAP.txt", schedule);
  }

  ImportPlan Prepare(const std::string& table) { return PrepareImport(table, game_, options_); }

  std::string Message(const std::string& table) {
    try {
      Prepare(table);
    } catch (const TovraskError& error) {
      return error.what();
    }
    return "prepared";
  }

  TempFolder temp_;
  const std::string game_ = temp_.path() + "prog/!g/";
  ImportOptions options_;
};

constexpr const char* kHeader = "planet,name,size,res,pop,col,ind,cap,turn\n";

TEST_F(PlanetImportTest, TheNewVariantTakesTheRowAndThePlansNameOptionAndLaterOrders) {
  Variant("#4", "Var007", "TURN=1\r\nPLANET=4\r\nPLANET_NAME=Dora\r\nSIZE=3000\r\nRES=2\r\n",
          "ON 3 COL = 1\r\nON $A CAP = 2\r\n;ON 2 COL = 1\r\nON 11 COL=5\r\nON x\r\n", true);
  fs::create_directories(game_ + "#4/Var2");  // no saved variant, lower number
  options_.env.decimalSeparator = ',';
  const ImportPlan plan = Prepare(std::string(kHeader) + "4,,2500,1.5,10,0,0,0,10\n");
  ASSERT_EQ(plan.variants.size(), 1u);
  const SavedVariant& value = plan.variants[0].value;
  EXPECT_EQ(plan.variants[0].variant, "Var8");
  EXPECT_EQ(value.fields, (std::array<std::string, tovrask::kFieldCount>{
                              "g", "10", "4", "Dora", "8", "2500", "1,5", "10", "0", "0", "0"}));
  EXPECT_TRUE(value.terraforming);  // the plan's option
  EXPECT_TRUE(value.autoSave);
  // The orders of turns 3 and 10 ($A) have acted; the comment and the
  // faulty line stay, marked by the run.
  EXPECT_EQ(value.schedule, (tovrask::Lines{";ON 2 COL = 1", "ON 11 COL=5",
                                            ";ON x -> Error. Number(NumTurn) expected"}));
}

TEST_F(PlanetImportTest, ARowsFaultsAgainstTheGameStopTheImport) {
  Variant("#4", "Var1", "TURN=1\r\nPLANET=4\r\n", "ON 30 CAP = 1E999\r\n");
  Variant("#5", "Var1", "TURN=1\r\nPLANET=5\r\n", "");
  const struct {
    std::string table;
    std::string message;
  } cases[] = {
      {.table = std::string(kHeader) + "4,,1,1,1,1,1,1,10\n",
       .message = "line 2: Floating point overflow"},
      {.table = "planet,size,res,pop,col,ind,cap,variant,turn\n5,1,1,1,1,1,1,1,3\n",
       .message = "line 2: the variant folder " + game_ + "#5/Var1/ exists already"},
      {.table = "planet,size,res,pop,col,ind,cap\n5,1,1,1,1,1,1\n",
       .message = "line 1: the table has no column turn, and no turn is given for it"},
  };
  for (const auto& c : cases) EXPECT_EQ(Message(c.table), c.message);
}

TEST_F(PlanetImportTest, OnlyAFolderNamedAsAutoSaveNamesAGameFolderTakesAnImport) {
  for (const std::string folder : {"g", "!", "!a.b"}) {
    const std::string gameDir = temp_.path() + "prog/" + folder + "/";
    try {
      PrepareImport(std::string(kHeader) + "1,,1,1,1,1,1,1,1\n", gameDir, options_);
      ADD_FAILURE() << folder;
    } catch (const TovraskError& error) {
      EXPECT_EQ(error.what(), "Auto-save never writes into " + gameDir +
                                  ": a game folder is named ! and the game's name, without \\ : "
                                  "/ . ? *");
    }
  }
}

// The plan's rows at the table's turn: quantities that differ in two decimals,
// the difference rounded once; or why there is nothing to compare.
TEST_F(PlanetImportTest, ThePlanAgainstTheTable) {
  Variant("#1", "Var1", "TURN=5\r\nPLANET=1\r\nSIZE=1000\r\nRES=10\r\nPOP=1000\r\nIND=1000\r\n",
          "");
  Variant("#2", "Var1", "TURN=5\r\nPLANET=2\r\nPOP=abc\r\n", "");
  const ImportPlan plan = Prepare(std::string(kHeader) +
                                  "1,,1000,10.004,1000.006,10,999.994,196.0801,6\n"
                                  "2,,1,1,1,1,1,1,6\n"
                                  "3,,1,1,1,1,1,1,6\n");
  ASSERT_EQ(plan.checks.size(), 3u);
  const tovrask::PlanCheck& built = plan.checks[0];
  ASSERT_TRUE(built.compared) << built.reason;
  EXPECT_EQ(built.plan, "Var1");
  // The plan's row at turn 6: 1000, 10, 1000, 10, 1000 and CAP 196.078431...,
  // which shows as 196.08, as 196.0801 does.
  ASSERT_EQ(built.differences.size(), 2u);
  EXPECT_EQ(built.differences[0].quantity, 2);  // pop: 1000.01 against 1000.00
  EXPECT_EQ(built.differences[1].quantity, 4);  // ind: 999.99 against 1000.00
  EXPECT_DOUBLE_EQ(built.differences[1].planned, 1000);
  EXPECT_DOUBLE_EQ(built.differences[1].difference, 999.994 - 1000);
  EXPECT_EQ(plan.checks[1].reason,
            "the plan cannot be run: 'abc' is not a valid floating point value");
  EXPECT_EQ(plan.checks[2].reason, "no plan");

  tovrask::PlanetTableRow row;
  tovrask::Trajectory run;
  run.rows.resize(3);
  for (int k = 0; k < 3; ++k) run.rows[k].turn = 7 + k;
  EXPECT_EQ(tovrask::CompareWithPlan(row, 6, run).reason, "the plan starts later");
  EXPECT_EQ(tovrask::CompareWithPlan(row, 10, run).reason, "the plan ended at turn 9");
  EXPECT_TRUE(tovrask::CompareWithPlan(row, 9, run).compared);
}

// A planet folder that a file takes the place of after the plan was made: the
// second of three variants cannot be written, the first is removed again, and
// so are the planet folders the import made.
TEST_F(PlanetImportTest, AFailedWriteRemovesWhatTheImportMade) {
  Variant("#1", "Var1", "TURN=5\r\nPLANET=1\r\n", "");
  WriteBytes(game_ + "Game.ini", "[CHOSEN]\r\n#1=Var1\r\n");
  const ImportPlan plan =
      Prepare(std::string(kHeader) + "1,,1,1,1,1,1,1,6\n2,,1,1,1,1,1,1,6\n3,,1,1,1,1,1,1,6\n");
  const auto before = FilesBelow(temp_.path());
  WriteBytes(game_ + "#2", "in the way");
  EXPECT_THROW(WriteImport(plan, options_.env), TovraskError);
  fs::remove(game_ + "#2");
  EXPECT_EQ(FilesBelow(temp_.path()), before);

  // Game.ini, written last, cannot be replaced: every variant folder goes again.
  fs::remove(game_ + "Game.ini");
  fs::create_directory(game_ + "Game.ini");
  const auto withFolder = FilesBelow(temp_.path());
  try {
    WriteImport(plan, options_.env);
    ADD_FAILURE() << "written";
  } catch (const TovraskError& error) {
    EXPECT_EQ(error.what(), "Unable to write to " + game_ + "Game.ini");
  }
  EXPECT_EQ(FilesBelow(temp_.path()), withFolder);

  fs::remove(game_ + "Game.ini");
  WriteImport(plan, options_.env);
  EXPECT_EQ(ReadBytes(game_ + "Game.ini"), "[CHOSEN]\r\n#1=Var2\r\n#2=Var1\r\n#3=Var1\r\n");
  EXPECT_EQ(tovrask::LoadHeldVariant(game_ + "#3/Var1/").variant.date, "19.12.2026 12:00:00");
}

}  // namespace
