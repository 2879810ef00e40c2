// The planner's runs kept whole, as the comparison view uses them: they agree
// with the core's comparison of the same folders, at the default common turn and
// at another, and a row's error follows the common turn it was summarized to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/summary.h"
#include "storage/variant_folders.h"
#include "tests/common/test_files.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

using testing::WriteBytes;

// Writes small variant folders into a temporary folder, runs each through RunVariantFolder, then
// summarizes the kept runs in place for one common turn after another. SummarizeVariantRuns
// rewrites the row inside each run, so a test must check a row before it summarizes again. The
// reference rows come from CompareFolders over the same folders, so the first test fails as soon
// as the two paths differ.
class VariantRunsTest : public ::testing::Test {
 protected:
  // A variant folder with the given start turn, population and schedule.
  std::string Variant(const std::string& path, const std::string& turn, const std::string& pop,
                      const std::string& schedule = "ON 0 COL = 0\r\n") {
    const std::string folder = temp_.path() + path;
    fs::create_directories(folder);
    // The turn and population go in as raw text, so a test can plant a value that is no number.
    // File names are appended directly, so the path must end in a slash.
    WriteBytes(folder + "Tovrask.ini", "[CONST]\r\nGAME=g\r\nTURN=" + turn +
                                           "\r\nPLANET=1\r\nPLANET_NAME=P\r\nVARIANT=1\r\n"
                                           "SIZE=1000\r\nRES=10\r\nPOP=" +
                                           pop + "\r\nIND=0\r\n");
    WriteBytes(folder + "COL_CAP.txt", schedule);
    return folder;
  }

  std::vector<VariantRun> Runs(const std::vector<std::string>& folders) {
    std::vector<VariantRun> runs;
    for (const std::string& folder : folders) runs.push_back(RunVariantFolder({folder, ""}, {}));
    return runs;
  }

  static void ExpectSameRows(const std::vector<VariantRun>& runs,
                             const std::vector<FolderSummary>& rows) {
    // Rows are paired by index, so both sides must keep the order of the folders; a size mismatch
    // ends the helper before runs[i] could go out of range.
    ASSERT_EQ(runs.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const FolderSummary& mine = runs[i].row;
      EXPECT_EQ(mine.folder, rows[i].folder);
      EXPECT_EQ(mine.game + mine.planet + mine.name + mine.variant,
                rows[i].game + rows[i].planet + rows[i].name + rows[i].variant);
      EXPECT_EQ(mine.error, rows[i].error) << mine.folder;
      EXPECT_EQ(mine.until, rows[i].until) << mine.folder;
      ASSERT_EQ(mine.summary.has_value(), rows[i].summary.has_value()) << mine.folder;
      if (!mine.summary) continue;
      EXPECT_EQ(mine.summary->full_build_turn, rows[i].summary->full_build_turn);
      EXPECT_EQ(mine.summary->stop, rows[i].summary->stop);
      EXPECT_EQ(mine.summary->rows, rows[i].summary->rows);
      // Compared exactly, without a tolerance: both paths must reach the same number.
      EXPECT_EQ(mine.summary->total_production, rows[i].summary->total_production);
    }
  }

  testing::TempFolder temp_{"tovrask-variant-runs"};
};

TEST_F(VariantRunsTest, RowsAgreeWithTheCoresComparison) {
  const std::vector<std::string> folders = {
      Variant("!g/1/Var1/", "0", "1000"),                       // built at turn 11
      Variant("!g/1/Var2/", "0", "200", "ON 4 CAP = 500\r\n"),  // a longer way
      Variant("!g/1/Var3/", "0", "abc"),                        // a faulty field
      temp_.path() + "!g/1/Var4/",                              // no folder at all
  };
  std::vector<VariantRun> runs = Runs(folders);
  const std::optional<std::int32_t> common = LargestLastTurn(runs);
  ASSERT_TRUE(common.has_value());
  // The first run is built at turn 11, so a larger common turn proves that its summary has to
  // reach past its own end.
  EXPECT_GT(*common, 11);
  SummarizeVariantRuns(runs, common);
  ExpectSameRows(runs, CompareFolders(folders, {}));
  // Equal rows could still share a wrong text, so the message itself is pinned here.
  EXPECT_EQ(runs[2].row.error, "'abc' is not a valid floating point value");

  CompareOptions upTo5;
  upTo5.until = 5;
  // The same runs are summarized again without being run again.
  SummarizeVariantRuns(runs, 5);
  ExpectSameRows(runs, CompareFolders(folders, upTo5));
}

TEST_F(VariantRunsTest, ACommonTurnBeforeARunsStartIsThatRowsErrorUntilItIsChanged) {
  std::vector<VariantRun> runs =
      Runs({Variant("!g/1/Var1/", "0", "1000"), Variant("!g/1/Var2/", "20", "1000")});
  SummarizeVariantRuns(runs, 10);
  EXPECT_TRUE(runs[0].row.summary.has_value());
  EXPECT_FALSE(runs[1].row.summary.has_value());
  EXPECT_FALSE(runs[1].row.error.empty());
  // The second row has no summary at this point, yet its run must still count towards the largest
  // last turn.
  SummarizeVariantRuns(runs, LargestLastTurn(runs));
  EXPECT_TRUE(runs[1].row.summary.has_value());
  EXPECT_TRUE(runs[1].row.error.empty());
  // Same inputs as the first variant, started 20 turns later: 20 + 11 = 31.
  EXPECT_EQ(runs[1].row.until, 31);
}

TEST_F(VariantRunsTest, AFolderTheListingCouldNotReadKeepsItsError) {
  const VariantRun run = RunVariantFolder({temp_.path() + "!g/", "Cannot open folder x"}, {});
  EXPECT_FALSE(run.trajectory.has_value());
  EXPECT_EQ(run.row.error, "Cannot open folder x");
}

}  // namespace
}  // namespace tovrask
