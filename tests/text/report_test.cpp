// The report's layout after a run and for Save As.
#include "text/report.h"

#include <gtest/gtest.h>

namespace tovrask {
namespace {

// Checks the report's layout by comparing whole lists of lines, so that a missing, extra or
// misplaced empty line fails too. AppendScheduleSection adds the framed schedule to a report,
// ComposeReport sets such a section between table and footer, and SaveAsReport sets it after a
// memo. The composing tests build the expected list from the fixture's table and footer.
const char* const kHeading = "     GRAPHIC (COL,CAP)";
const char* const kRule = "---------------------------";

class ReportTest : public ::testing::Test {
 protected:
  const Lines table{"Header", "  Turn   Pop", "------", "   1   10.00", "------"};
  const Lines footer{"Tovrask.exe", "1.02 (11.08.2001)", "(c) maker", "web"};
};

TEST_F(ReportTest, ScheduleSectionTrimsAndLeavesOutBlankLines) {
  const Lines schedule{"  ON 5 COL = 10  ", "   ", "", ";ON 6 IND -> Error", "*note"};
  Lines report{"before"};
  AppendScheduleSection(report, schedule);
  const Lines expected{"before", kHeading, kRule, "ON 5 COL = 10", ";ON 6 IND -> Error",
                       "*note",  kRule};
  EXPECT_EQ(report, expected);
}

TEST_F(ReportTest, ScheduleOfBlankLinesGetsHeadingAndRulesOnly) {
  Lines report;
  // The list has lines, though blank ones, so the frame is still written with nothing inside it.
  AppendScheduleSection(report, Lines{"", "    "});
  EXPECT_EQ(report, (Lines{kHeading, kRule, kRule}));
}

TEST_F(ReportTest, NoScheduleLinesNoSection) {
  Lines report{"x"};
  AppendScheduleSection(report, Lines{});
  EXPECT_EQ(report, Lines{"x"});
}

TEST_F(ReportTest, ComposedReportEndsWithFooterAndEmptyLine) {
  const Lines report = ComposeReport(table, Lines{" ON 2 CAP 5 "}, footer);
  Lines expected = table;
  expected.insert(expected.end(), {"", kHeading, kRule, "ON 2 CAP 5", kRule, ""});
  expected.insert(expected.end(), footer.begin(), footer.end());
  expected.push_back("");
  EXPECT_EQ(report, expected);
}

TEST_F(ReportTest, ComposedReportWithoutScheduleHasTwoEmptyLinesBeforeFooter) {
  const Lines report = ComposeReport(table, Lines{}, footer);
  Lines expected = table;
  // Only the section falls away; the empty lines that would stand before and after it both stay.
  expected.insert(expected.end(), {"", ""});
  expected.insert(expected.end(), footer.begin(), footer.end());
  expected.push_back("");
  EXPECT_EQ(report, expected);
}

TEST_F(ReportTest, SaveAsWritesTheTableAsItStandsThenTheSchedule) {
  Lines memo = table;
  // The memo already ends with the footer, so here the schedule follows the footer.
  memo.insert(memo.end(), footer.begin(), footer.end());
  const Lines report = SaveAsReport(memo, Lines{"ON 3 COL 1", ""});
  Lines expected = memo;
  expected.insert(expected.end(), {"", kHeading, kRule, "ON 3 COL 1", kRule});
  EXPECT_EQ(report, expected);
  EXPECT_EQ(SaveAsReport(memo, Lines{"ON 3 COL 1", ""}), report);  // same text twice
}

TEST_F(ReportTest, SaveAsWithoutScheduleEndsWithOneEmptyLine) {
  Lines expected = table;
  expected.push_back("");
  EXPECT_EQ(SaveAsReport(table, Lines{}), expected);
  // The closing empty line comes even after an empty memo.
  EXPECT_EQ(SaveAsReport(Lines{}, Lines{}), Lines{""});
}

}  // namespace
}  // namespace tovrask
