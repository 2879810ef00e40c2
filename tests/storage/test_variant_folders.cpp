// Real variant folders read as plans and runs: the plan input of a saved
// variant, the comparison up to a common turn, the listing of the
// auto-save layout, per-folder errors, and that nothing is ever written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/summary.h"
#include "engine/trajectory.h"
#include "storage/session.h"
#include "storage/textfile.h"
#include "storage/variant_folders.h"
#include "tests/common/error_of.h"
#include "tests/common/test_files.h"
#include "tests/storage/fault_child.h"
#include "text/errors.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    files[entry.path().string()] =
        entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<folder>";
  }
  return files;
}

class PlannerTest : public ::testing::Test {
 protected:
  using Keys = std::map<std::string, std::string>;

  // A variant folder as auto-save leaves it: the first example's inputs with
  // some CONST keys changed, a schedule and any further sections.
  std::string Variant(const std::string& path, const Keys& changed = {},
                      const std::string& schedule = "ON 0 COL = 0\r\nON 0 CAP = 0\r\n",
                      const std::string& sections = "[CONDITIONS]\r\nYesTerraforming=0\r\n") {
    Keys keys = {{"GAME", "game1"}, {"TURN", "0"},    {"PLANET", "12"}, {"PLANET_NAME", "Alpha"},
                 {"VARIANT", "1"},  {"SIZE", "1000"}, {"RES", "10"},    {"POP", "1000"},
                 {"COL", "0"},      {"IND", "0"},     {"CAP", "0"}};
    for (const auto& [key, value] : changed) keys[key] = value;
    std::string ini = "[CONST]\r\n";
    for (const auto& [key, value] : keys) ini += key + "=" + value + "\r\n";
    const std::string folder = root_ + path;
    fs::create_directories(folder);
    WriteBytes(folder + "Tovrask.ini", ini + sections);
    WriteBytes(folder + "COL_CAP.txt", schedule);
    return folder;
  }

  testing::TempFolder temp_{"tovrask-planner"};
  const std::string root_ = temp_.path();
};

TEST_F(PlannerTest, AVariantsPlanRunsAsItsCalculateCommand) {
  AppContext app;
  const VariantLoad load =
      CreateSequence(app, Variant("prog/", {}, "ON 2 CAP = 300\r\nON 3 IND = 1\r\n"));
  ASSERT_FALSE(load.error);
  const SavedVariant& variant = load.variant;
  const PlanInput input = PlanInputOf(variant, app.maxSizePlanet, '.');
  EXPECT_EQ(input.request.name, "Alpha");
  EXPECT_EQ(input.schedule, (Lines{"ON 2 CAP = 300", "ON 3 IND = 1"}));
  const Trajectory data = RunTrajectory(input);
  EXPECT_EQ(variant.schedule.at(1), "ON 3 IND = 1") << "the value stays unmarked";

  Environment env;
  env.now = [] { return "now"; };
  const RunResult outcome = CalculateTable(variant, app, env);
  EXPECT_NE(outcome.schedule.at(1), "ON 3 IND = 1") << "the run's own copy is marked";
  ASSERT_EQ(outcome.trajectory.rows.size(), data.rows.size());
  for (std::size_t k = 0; k < data.rows.size(); ++k) {
    EXPECT_EQ(outcome.trajectory.rows[k].state.IND, data.rows[k].state.IND) << k;
    EXPECT_EQ(outcome.trajectory.rows[k].state.CAP, data.rows[k].state.CAP) << k;
  }
}

// The second variant gets 2000 CAP in turn 3 and is built up then: its
// production counts 1000 a turn after its end, up to the first's turn 11.
TEST_F(PlannerTest, ComparisonRunsUpToTheLargestLastTurn) {
  const std::string first = Variant("!game1/#12/Var1/");
  const std::string second =
      Variant("!game1/#12/Var2/", {{"VARIANT", "2"}}, "ON 3 CAP = 2000\r\nON 5 IND 1\r\n");
  const std::string missing = root_ + "nowhere/";
  const auto before = Snapshot(root_);

  const std::vector<FolderSummary> rows = CompareFolders({first, missing, second}, {});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].game, "game1");
  EXPECT_EQ(rows[0].planet, "12");
  EXPECT_EQ(rows[0].name, "Alpha");
  EXPECT_EQ(rows[0].variant, "1");
  ASSERT_TRUE(rows[0].summary.has_value());
  EXPECT_EQ(rows[0].summary->full_build_turn, 11);
  EXPECT_EQ(rows[0].until, 11);

  EXPECT_EQ(rows[1].folder, missing);
  EXPECT_FALSE(rows[1].summary.has_value());
  EXPECT_EQ(rows[1].error, "Cannot open folder " + missing);

  ASSERT_TRUE(rows[2].summary.has_value());
  const Summary& s = *rows[2].summary;
  EXPECT_EQ(s.full_build_turn, 3);
  EXPECT_EQ(s.stop, "The End.  CAP=POP");
  // Turns 1 and 2 as in the first example (286.76, 328.94), then 1000 from turn 3 to 11.
  EXPECT_NEAR(s.total_production, 286.76 + 328.94 + 9 * 1000.0, 0.01);
  EXPECT_EQ(Snapshot(root_), before) << "a comparison writes and marks nothing";

  CompareOptions upTo5;
  upTo5.until = 5;
  const std::vector<FolderSummary> short5 = CompareFolders({first, second}, upTo5);
  // A common turn before the full build: the run's own full build and stop,
  // the production up to the common turn.
  EXPECT_EQ(short5[0].summary->full_build_turn, 11);
  EXPECT_EQ(short5[0].summary->stop, "The End.  CAP=POP");
  EXPECT_EQ(short5[0].summary->rows, 6);
  EXPECT_EQ(short5[0].summary->final.turn, 5);
  EXPECT_NEAR(short5[1].summary->total_production, 286.76 + 328.94 + 3 * 1000.0, 0.01);
}

// Each folder's own settings give the size limit unless the window gives one.
TEST_F(PlannerTest, SizeLimitFromTheFolderOrTheWindow) {
  const std::string folder =
      Variant("v/", {{"IND", "1000"}}, "",
              "[CONDITIONS]\r\nYesTerraforming=1\r\n[COMMON]\r\nMaxSizePlanet=1500\r\n");
  const auto own = CompareFolders({folder}, {});
  ASSERT_TRUE(own[0].summary.has_value()) << own[0].error;
  EXPECT_EQ(own[0].summary->terraforming_end, "Size>1500.00");
  CompareOptions window;
  window.maxSizePlanet = 2500;
  EXPECT_EQ(CompareFolders({folder}, window)[0].summary->terraforming_end, "Size>2500.00");
}

TEST_F(PlannerTest, FaultyFolderKeepsItsErrorInItsRow) {
  const std::string good = Variant("!g/#1/Var1/");
  const std::string faulty = Variant("!g/#1/Var2/", {{"SIZE", "big"}});
  const std::vector<FolderSummary> rows = ListVariantSummaries(root_, {});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].folder, good);
  EXPECT_TRUE(rows[0].summary.has_value());
  EXPECT_EQ(rows[1].folder, faulty);
  EXPECT_FALSE(rows[1].summary.has_value());
  EXPECT_EQ(rows[1].error, "'big' is not a valid floating point value");
  EXPECT_EQ(rows[1].variant, "1") << "what could be read stays in the row";
}

// A folder that holds none of the three files is refused as the window's load
// refuses it, not run with the defaults: given or listed, its row says so.
TEST_F(PlannerTest, AFolderWithoutASavedVariantIsAnErrorInItsRow) {
  const std::string good = Variant("!g/#1/Var1/");
  const std::string empty = root_ + "!g/#1/Var2/";
  fs::create_directories(empty);
  WriteBytes(empty + "notes.txt", "");
  const std::string message = "No saved variant in " + empty;
  EXPECT_EQ(testing::ErrorOf([&] { ReadFolderPlan(empty, {}); }), message);
  for (const std::vector<FolderSummary>& rows :
       {CompareFolders({good, empty}, {}), ListVariantSummaries(root_, {})}) {
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].summary.has_value()) << rows[0].error;
    EXPECT_EQ(rows[1].folder, empty);
    EXPECT_FALSE(rows[1].summary.has_value());
    EXPECT_EQ(rows[1].error, message);
    EXPECT_EQ(rows[1].game, "") << "no defaults stand in for the variant";
  }
}

TEST_F(PlannerTest, ListingFollowsTheAutoSaveLayout) {
  for (const char* path :
       {"!g1/#12/Var1/", "!g1/#12/Var10/", "!g1/#12/Var2/", "!g1/Alpha_C/Var1/", "!g1/#3/Var1/",
        "!g2/None/Var0/", "g3/#1/Var1/", "!g1/#12/Other/", "!g1/#12/Var/"}) {
    fs::create_directories(root_ + path);
  }
  WriteBytes(root_ + "!g1/#12/Var3", "a file, not a folder");
  WriteBytes(root_ + "!file", "");
  fs::create_directories(root_ + "!\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0/#1/Var1");  // "!Игра" in UTF-8
  const auto before = Snapshot(root_);

  std::vector<std::string> folders;
  for (const ListedFolder& listed : ListVariantFolders(root_)) {
    EXPECT_EQ(listed.error, "") << listed.folder;
    folders.push_back(listed.folder.substr(root_.size()));
  }
  // The planets' order, level by level: "#3" before "#12", "Var2" before "Var10".
  EXPECT_EQ(folders, (std::vector<std::string>{"!g1/#3/Var1/", "!g1/#12/Var1/", "!g1/#12/Var2/",
                                               "!g1/#12/Var10/", "!g1/Alpha_C/Var1/",
                                               "!g2/None/Var0/", "!\xC8\xE3\xF0\xE0/#1/Var1/"}));
  EXPECT_EQ(Snapshot(root_), before);
}

// Root reads every folder, so the listing runs in a child that has the folder's
// read access taken away and, under root, root's capabilities dropped.
TEST_F(PlannerTest, UnreadableGameFolderIsARowOfItsOwn) {
  Variant("!a/#1/Var1/");
  Variant("!b/#1/Var1/");
  const faults::ChildReport report = faults::RunUnderFault(
      {faults::Fault::NoReadAccess, root_, root_ + "!a"}, {"list-variants", root_});
  TOVRASK_SKIP_IF_REFUSED(report);
  const Lines rows = SplitLines(report.outcome);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], root_ + "!a/ | Cannot open folder " + root_ + "!a/ | no summary");
  EXPECT_EQ(rows[1], root_ + "!b/#1/Var1/ |  | summary");
}

}  // namespace
}  // namespace tovrask
