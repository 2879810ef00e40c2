// The Calculate run over plain line lists: the result table row by row, the
// stop rules, the faulty fields, overflows and what changes between turns.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/planet.h"
#include "engine/run.h"
#include "tests/common/error_of.h"
#include "text/errors.h"
#include "text/lines.h"
#include "text/program_facts.h"

namespace tovrask {
namespace {

// A rule, the titles and a second rule, as ColumnHeader gives them.
constexpr std::size_t kColumnHeaderLines = 3;
constexpr std::size_t kFooterLines = 4;

// Holds the inputs of a run and records what the run shows through its hooks. GoogleTest builds a
// new object for each test, so changes last only within one test; a test that runs several times
// must reset what it compares.
class RunTest : public ::testing::Test {
 protected:
  // The base case is an ordinary planet full of people but without industry; a test then changes
  // only the fields it is about. The hooks keep pointers to this object and its table, so they are
  // valid only as long as the fixture lives.
  RunTest() {
    request.game = "Morvane.7";  // written with its point
    request.planet = "12";
    request.name = "Zed";
    request.variant = "1";
    request.turn = "0";
    request.size = "1000";
    request.res = "10";
    request.pop = "1000";
    request.col = "0";
    request.ind = "0";
    request.cap = "0";
    request.dateTime = "01.02.2026 10:11:12";
    hooks.processEvents = [this] { ++eventCalls; };
    hooks.setPlanetName = [this](const std::string& name) { shownName = name; };
    hooks.setColumnHeader = [this](const std::string& title) { shownTitle = title; };
    hooks.liveTable = &table;
  }

  // The run, with the live table beside the result's: both hold the same lines.
  RunResult Run() {
    // If this throws, nothing below it is executed: the live table keeps the rows written so far,
    // and report keeps its earlier content. The overflow tests depend on both.
    RunResult result = RunCalculation(request, schedule, hooks);
    if (hooks.liveTable == nullptr) table = VectorLines(result.table);  // no window's table
    EXPECT_EQ(result.table, table.lines());
    // The run may edit the schedule it is given, marking faulty lines, and its result must carry
    // the same edited lines.
    EXPECT_EQ(result.schedule, schedule.lines());
    report = VectorLines(result.report);
    return result;
  }

  // Follows the request and not the row layout: the extra line is the word Terraforming, which a
  // mere switch to wide rows does not add.
  std::size_t HeaderLines() const { return request.terraforming ? 7 : 6; }

  // The rows between the column header and the closing separator.
  Lines Rows() const {
    // Valid only after a run that finished, since it cuts the separator and the footer off the
    // end. For 26 lines in ordinary mode it takes indexes 9 to 20, which are 12 rows.
    const Lines& all = table.lines();
    const std::size_t first = HeaderLines() + kColumnHeaderLines;
    return Lines(all.begin() + first, all.end() - 1 - kFooterLines);
  }

  // The rows of a run that stopped midway: everything after the column header.
  Lines RowsSoFar() const {
    // No end is cut off here, because a run that throws has written neither separator nor footer.
    const Lines& all = table.lines();
    return Lines(all.begin() + HeaderLines() + kColumnHeaderLines, all.end());
  }

  // The fifth line from the end, just above the four footer lines. The reference points into the
  // live table, so it should not be kept across another run.
  const std::string& Separator() const { return table.lines().at(table.lines().size() - 5); }

  // Searches every line, header included, so a planet or game name containing these letters would
  // fail it too.
  void ExpectNoInfOrNan() const {
    for (const std::string& line : table.lines()) {
      EXPECT_EQ(line.find("inf"), std::string::npos) << line;
      EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
  }

  // The numbers are texts, as typed into their fields; the run itself parses them and reports the
  // faulty ones.
  CalcRequest request;
  RunHooks hooks;
  VectorLines table, schedule, report;
  // Grows across several runs in one test unless the test sets it back to 0.
  int eventCalls = 0;
  // A start value no run produces here, so that finding it afterwards proves the hook was not
  // called.
  std::string shownName = "unset";
  std::string shownTitle = "unset";
};

TEST_F(RunTest, OrdinaryPlanetGrowsToFullBuildRowByRow) {
  const RunResult outcome = Run();

  // The rows can be checked by hand: L is a quarter of Pop plus three quarters of IND, so turn 1
  // gives 250 + 0.75 * 49.02 = 286.76. In turn 11 the previous L of 985.82 yields 193.30 units at
  // 5.1 each; 18.91 of them bring IND from 981.09 to its limit of 1000, and the remaining 174.39
  // become CAP.
  const Lines expected = {
      "   0 1000.00    0.00  250.00    0.00    0.00",
      "   1 1000.00   10.00  286.76   49.02    0.00",
      "   2 1000.00   20.00  328.94  105.25    0.00",
      "   3 1000.00   30.00  377.31  169.75    0.00",
      "   4 1000.00   40.00  432.80  243.73    0.00",
      "   5 1000.00   50.00  496.44  328.59    0.00",
      "   6 1000.00   60.00  569.45  425.93    0.00",
      "   7 1000.00   70.00  653.19  537.59    0.00",
      "   8 1000.00   80.00  749.25  665.66    0.00",
      "   9 1000.00   90.00  859.43  812.58    0.00",
      "  10 1000.00  100.00  985.82  981.09    0.00",
      "  11 1000.00  110.00 1000.00 1000.00  174.39",
  };
  EXPECT_EQ(Rows(), expected);
  // One less than the number of rows, because the first row shows the starting state and is not
  // computed.
  EXPECT_EQ(outcome.computedTurns, 11);
  EXPECT_EQ(outcome.stopReason, kStopFullBuild);
  EXPECT_EQ(outcome.terraformEnd, "");
  // Events are processed once for each computed turn.
  EXPECT_EQ(eventCalls, 11);
}

TEST_F(RunTest, TableFramesTheRowsWithHeaderColumnHeaderSeparatorAndFooter) {
  Run();

  const Lines& all = table.lines();
  // Header block, column header, rows, separator and footer. It must hold before the ranges below
  // are cut out of the list.
  ASSERT_EQ(all.size(), 6 + 3 + 12 + 1 + 4u);
  const Lines head(all.begin(), all.begin() + 9);
  const Lines expectedHead = {
      "Date : 01.02.2026 10:11:12",
      "Game= Morvane.7  Planet=12  Name=Zed",
      "Variant=1  Turn= 0",
      "Size=   1000  Res= 10",
      "Pop =   1000  Col= 0",
      "IND =   0  CAP= 0",
      "============================================+",
      "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |",
      "====+=======+=======+=======+=======+=======+",
  };
  EXPECT_EQ(head, expectedHead);
  // One character longer than a row: the turn takes 4 and each of the five columns 8, which makes
  // 44, and the rule also covers the closing edge of the titles.
  EXPECT_EQ(Separator(), std::string(45, '='));
  const Lines footer(all.end() - 4, all.end());
  const Lines expectedFooter = {"Tovrask.exe 1.02 (11.08.2001)", kMakerCopyright, kMakerWeb,
                                std::string("e-mail: ") + kMakerEmail};
  EXPECT_EQ(footer, expectedFooter);
  EXPECT_EQ(FooterLines(), expectedFooter);
  // The window gets only the middle line of the column header, without the rules.
  EXPECT_EQ(shownTitle, "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(shownName, "Zed");
}

TEST_F(RunTest, ReportHoldsTableToSeparatorThenScheduleThenFooter) {
  // Blanks round the first order and a line of nothing but blanks: the report shows the orders
  // trimmed and leaves the blank line out.
  schedule = VectorLines({"  ON 0 COL = 0  ", "   ", "ON 0 CAP = 0"});
  Run();

  const Lines& all = table.lines();
  // The report moves the footer behind the schedule, so it is cut off here and added again below.
  Lines expected(all.begin(), all.end() - 4);  // header block to closing separator
  expected.push_back("");
  expected.push_back("     GRAPHIC (COL,CAP)");
  expected.push_back("---------------------------");
  expected.push_back("ON 0 COL = 0");
  expected.push_back("ON 0 CAP = 0");
  expected.push_back("---------------------------");
  expected.push_back("");
  for (const std::string& line : FooterLines()) expected.push_back(line);
  expected.push_back("");
  EXPECT_EQ(report.lines(), expected);
}

TEST_F(RunTest, ReportWithEmptyScheduleHasTwoEmptyLinesBeforeFooter) {
  // Old content that must be gone afterwards, since a run replaces the report and does not append
  // to it.
  report = VectorLines({"previous report"});
  Run();

  const Lines& lines = report.lines();
  // The table without its footer, two empty lines, the footer and one last empty line: 22 + 2 + 4
  // + 1 = 29 for the ordinary run.
  ASSERT_EQ(lines.size(), table.lines().size() - 4 + 2 + 4 + 1);
  const std::size_t separatorAt = table.lines().size() - 5;
  EXPECT_EQ(lines[separatorAt], std::string(45, '='));
  EXPECT_EQ(lines[separatorAt + 1], "");
  EXPECT_EQ(lines[separatorAt + 2], "");
  EXPECT_EQ(lines[separatorAt + 3], "Tovrask.exe 1.02 (11.08.2001)");
  EXPECT_EQ(lines.back(), "");
}

TEST_F(RunTest, TerraformingRunsToSizeLimitThenBuildsUpInOrdinaryMode) {
  request.terraforming = true;
  // Full industry from the start gives L = 250 + 750 = 1000, and a tenth of it is the growth of
  // Size seen in turn 1, from 1000 to 1100.
  request.ind = "1000";
  request.maxSizePlanet = 2500;
  const RunResult outcome = Run();

  const Lines rows = Rows();
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[0], "   0 1000.00   10.00 1000.00    0.00 1000.00 1000.00    0.00");
  EXPECT_EQ(rows[1], "   1 1100.00    7.00 1080.00    0.00 1020.00 1000.00    0.00");
  // Size reaches its limit in turn 13. From there on Size and Res stand still, and IND, held at
  // 1000 until then, climbs to 2500 by turn 20.
  EXPECT_EQ(rows[13], "  13 2500.00    0.39 2500.00   23.85 1376.23 1000.00    0.00");
  EXPECT_EQ(rows[20], "  20 2500.00    0.39 2500.00  198.85 2500.00 2500.00  220.45");
  for (const std::string& row : rows) EXPECT_EQ(row.size(), 60u) << row;
  EXPECT_EQ(outcome.computedTurns, 20);
  EXPECT_EQ(outcome.stopReason, kStopFullBuild);
  // The end of terraforming has a reason of its own and does not end the run; the stop reason
  // tells what did.
  EXPECT_EQ(outcome.terraformEnd, "Size>2500.00");

  const Lines& all = table.lines();
  EXPECT_EQ(all[6], "Terraforming");
  EXPECT_EQ(all[7], "============================================================+");
  EXPECT_EQ(all[8], "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(all[9], "====+=======+=======+=======+=======+=======+=======+=======+");
  EXPECT_EQ(Separator(), std::string(61, '='));
  EXPECT_EQ(shownTitle, all[8]);
}

TEST_F(RunTest, UsedUpResourcesEndTerraformingAndFreezeTheSize) {
  // The start has L = 25 + 750 = 775, so Size gains 77.50 in turn 1 while Res falls to 0. In turn
  // 2 Size must stay at 177.50 although Pop still grows by 8 percent, from 108 to 116.64.
  request.terraforming = true;
  request.size = "100";
  request.pop = "100";
  request.ind = "1000";
  const RunResult outcome = Run();

  const Lines rows = Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[1], "   1  177.50    0.00  108.00    0.00  777.00 1000.00    0.00");
  EXPECT_EQ(rows[2], "   2  177.50    0.00  116.64    0.00  779.16 1000.00    0.00");
  EXPECT_EQ(outcome.terraformEnd, kStopResUsedUp);
}

TEST_F(RunTest, BothTerraformingLimitsInOneTurnNameTheResources) {
  request.terraforming = true;
  request.size = "2000";
  request.pop = "2000";
  // This much industry gives L = 500 + 15000 = 15500, and a tenth of it would lift Size to 3550.
  // It is cut to 2500 in the same turn in which Res runs out, so both reasons apply at once.
  request.ind = "20000";
  const RunResult outcome = Run();

  EXPECT_EQ(Rows()[1].substr(0, 20), "   1 2500.00    0.00");
  EXPECT_EQ(outcome.terraformEnd, kStopResUsedUp);
}

TEST_F(RunTest, PlanetThatNeverBuildsUpStopsAfter301Turns) {
  // Without people nothing grows, so a full build is out of reach and only the turn limit can end
  // the run.
  request.pop = "0";
  request.turn = "5";
  const RunResult outcome = Run();

  const Lines rows = Rows();
  // The starting row and 301 computed ones; with the start at turn 5 the last label is 5 + 301 =
  // 306.
  ASSERT_EQ(rows.size(), 302u);
  EXPECT_EQ(rows.front().substr(0, 4), "   5");
  EXPECT_EQ(rows.back(), " 306    0.00    0.00    0.00    0.00    0.00");
  EXPECT_EQ(Separator(), std::string(45, '='));
  EXPECT_EQ(outcome.computedTurns, 301);
  EXPECT_EQ(outcome.stopReason, kStopTurnLimit);
  EXPECT_EQ(eventCalls, 301);
}

TEST_F(RunTest, TurnLimitReplacesTheTerraformingReason) {
  request.terraforming = true;
  request.pop = "0";
  request.res = "0";  // used up in the first turn
  const RunResult outcome = Run();

  // Both reasons are kept, each in its own field: the limit sets the stop reason and leaves this
  // one as it was.
  EXPECT_EQ(outcome.terraformEnd, kStopResUsedUp);
  EXPECT_EQ(outcome.stopReason, kStopTurnLimit);
  EXPECT_EQ(outcome.computedTurns, 301);
}

TEST_F(RunTest, FullyBuiltStartStillComputesOneTurn) {
  // Pop and IND are at their limit before the first turn. The check comes after a turn is
  // computed, so one turn is run, and all its production, 1000 / 5.1 = 196.08, goes to CAP.
  request.ind = "1000";
  const RunResult outcome = Run();

  const Lines expected = {
      "   0 1000.00    0.00 1000.00 1000.00    0.00",
      "   1 1000.00   10.00 1000.00 1000.00  196.08",
  };
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(outcome.computedTurns, 1);
}

TEST_F(RunTest, TurnNumbersFollowTheStartTurnText) {
  struct Case {
    std::string turnText;
    std::string firstLabel, lastLabel, headerLine;
  };
  // Text that is not a whole number counts as turn 0, yet the header shows it as typed. Labels are
  // padded to four characters, and with 11 computed turns -3 ends at 8.
  const Case cases[] = {
      {.turnText = "-3",
       .firstLabel = "  -3",
       .lastLabel = "   8",
       .headerLine = "Variant=1  Turn= -3"},
      {.turnText = "abc",
       .firstLabel = "   0",
       .lastLabel = "  11",
       .headerLine = "Variant=1  Turn= abc"},
      {.turnText = "",
       .firstLabel = "   0",
       .lastLabel = "  11",
       .headerLine = "Variant=1  Turn= "},
      {.turnText = "2.5",
       .firstLabel = "   0",
       .lastLabel = "  11",
       .headerLine = "Variant=1  Turn= 2.5"},
      {.turnText = "1234",
       .firstLabel = "1234",
       .lastLabel = "1245",
       .headerLine = "Variant=1  Turn= 1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnText);
    request.turn = c.turnText;
    Run();
    const Lines rows = Rows();
    // Also shows that each run starts the live table afresh, as rows of an earlier case would add
    // to the count.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.front().substr(0, 4), c.firstLabel);
    EXPECT_EQ(rows.back().substr(0, 4), c.lastLabel);
    EXPECT_EQ(table.lines()[2], c.headerLine);
  }
}

TEST_F(RunTest, ScheduleOrdersActInTheTurnTheyName) {
  request.turn = "-3";
  // Deliberately not in the order of their turns: an order is found by the turn it names, not by
  // its place in the list.
  schedule = VectorLines({"ON -1 CAP = 100", "ON -3 CAP = 1000"});
  Run();

  const Lines rows = Rows();
  EXPECT_EQ(rows[1], "  -2 1000.00   10.00  286.76   49.02    0.00");
  // Turn -1 lands 100 CAP on top of IND 105.25, which stays below Pop; the
  // order for the start turn never acts.
  EXPECT_EQ(rows[2], "  -1 1000.00   20.00  403.94  205.25    0.00");
}

TEST_F(RunTest, PlanetNameIsTrimmedOrBecomesNone) {
  struct Case {
    std::string typed, stored;
  };
  const Case cases[] = {{.typed = "", .stored = "None"},
                        {.typed = "    ", .stored = "None"},
                        {.typed = "  Zed Prime  ", .stored = "Zed Prime"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.typed + "'");
    request.name = c.typed;
    const RunResult outcome = Run();
    EXPECT_EQ(outcome.planetName, c.stored);
    // The result, the window and the header line must all agree on the stored name, including the
    // word None for a blank one.
    EXPECT_EQ(shownName, c.stored);
    EXPECT_EQ(table.lines()[1], "Game= Morvane.7  Planet=12  Name=" + c.stored);
  }
}

TEST_F(RunTest, FieldsAreReadWithTheLocaleSeparatorAndShownAsTyped) {
  // Only the wide rows show Size, which is the value under test here.
  request.terraforming = true;
  request.decimalSeparator = ',';
  request.size = " 1000,5 ";
  Run();

  EXPECT_EQ(table.lines()[3], "Size=    1000,5   Res= 10");
  EXPECT_EQ(Rows()[0].substr(0, 20), "   0 1000.50   10.00");
}

TEST_F(RunTest, FaultyFieldStopsBeforeAnythingChanges) {
  // A pointer to member picks the field to spoil, so one loop can cover all six number fields.
  struct Case {
    std::string CalcRequest::*field;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {.field = &CalcRequest::size,
       .text = "abc",
       .message = "'abc' is not a valid floating point value"},
      {.field = &CalcRequest::res, .text = "", .message = "'' is not a valid floating point value"},
      {.field = &CalcRequest::pop,
       .text = "1,5",
       .message = "'1,5' is not a valid floating point value"},
      {.field = &CalcRequest::col, .text = "1e400", .message = "Floating point overflow"},
      {.field = &CalcRequest::ind, .text = "-1e400", .message = "Floating point overflow"},
      {.field = &CalcRequest::cap,
       .text = "x1",
       .message = "'x1' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh copy for each case keeps a single fault in the request; spoiling the shared one
    // would let an earlier field hide a later one.
    CalcRequest faulty = request;
    faulty.*c.field = c.text;
    table = VectorLines({"previous table"});
    report = VectorLines({"previous report"});
    // Called directly and not through Run, which would use the sound request. The checks that
    // follow prove that all fields are read before the table, the report or any hook is touched.
    EXPECT_EQ(testing::ErrorOf([&] { RunCalculation(faulty, schedule, hooks); }), c.message);
    EXPECT_EQ(table.lines(), Lines{"previous table"});
    EXPECT_EQ(report.lines(), Lines{"previous report"});
    EXPECT_EQ(shownName, "unset");
    EXPECT_EQ(shownTitle, "unset");
    EXPECT_EQ(eventCalls, 0);
  }
}

TEST_F(RunTest, FirstFaultyFieldInOrderIsNamed) {
  // Assigned in the reverse of the reading order, so that the answer cannot come from the order of
  // assignment.
  request.cap = "c";
  request.ind = "i";
  request.res = "r";
  EXPECT_EQ(testing::ErrorOf([&] { Run(); }), "'r' is not a valid floating point value");
}

TEST_F(RunTest, OverflowMidRunStopsAndKeepsTheRowsBefore) {
  struct Case {
    std::string pop;
    Lines schedule;
    std::size_t rowsBefore;  // the starting row and the turns computed before
  };
  // The count includes the starting row: a fault in turn 3 leaves the rows of turns 0, 1 and 2,
  // which is 3, and one in the very first scan leaves 1. The first planet is full, so its
  // colonists have to wait on board; the one with Pop 100 has room and takes them in the turn they
  // arrive.
  const Case cases[] = {
      // The sum of two orders passes the double range in the scan of turn 3.
      {.pop = "1000", .schedule = {"ON 3 COL = 1E308", "ON 3 COL = 1E308"}, .rowsBefore = 3},
      // Colonists that cannot land stay aboard; next turn they swell Pop past it.
      {.pop = "1000", .schedule = {"ON 2 COL = 1E308"}, .rowsBefore = 3},
      // Colonists that land at once: Pop passes the range in the landing.
      {.pop = "100", .schedule = {"ON 4 COL = 1E308"}, .rowsBefore = 4},
      // A value too large for a double at all stops the first scan, whatever its turn.
      {.pop = "1000", .schedule = {"ON 9 CAP = 1E400"}, .rowsBefore = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schedule.front());
    request.pop = c.pop;
    schedule = VectorLines(c.schedule);
    report = VectorLines({"previous report"});
    EXPECT_EQ(testing::ErrorOf([&] { Run(); }), "Floating point overflow");
    // Rows would be wrong here, as it cuts off a separator and a footer that were not written.
    EXPECT_EQ(RowsSoFar().size(), c.rowsBefore);
    EXPECT_EQ(report.lines(), Lines{"previous report"});
    ExpectNoInfOrNan();
  }
}

TEST_F(RunTest, IndustryGrowthPastTheDoubleRangeIsAnOverflow) {
  // Each value still fits a double, whose largest is about 1.797E308, so the fields are read
  // without a fault and the overflow can only arise while the first turn is computed.
  request.size = "1.79e308";
  request.pop = "1.7e308";
  request.ind = "1.7e308";
  EXPECT_EQ(testing::ErrorOf([&] { Run(); }), "Floating point overflow");
  EXPECT_EQ(RowsSoFar().size(), 1u);
  ExpectNoInfOrNan();
}

TEST_F(RunTest, ATerraformingLossPastTheDoubleRangeIsAnOverflow) {
  request.terraforming = true;
  // A tiny planet with enormous resources and people: all three fields are valid, and the starting
  // row is written before the first turn fails.
  request.size = "1";
  request.res = "1e300";
  request.pop = "1e300";
  EXPECT_EQ(testing::ErrorOf([&] { Run(); }), "Floating point overflow");
  EXPECT_EQ(RowsSoFar().size(), 1u);  // the starting row only
  ExpectNoInfOrNan();
}

TEST_F(RunTest, SizeZeroWithTerraformingNeverShowsInfOrNan) {
  request.terraforming = true;
  request.size = "0";
  for (const char* pop : {"0", "100"}) {
    SCOPED_TRACE(pop);
    request.pop = pop;
    // Either end is accepted, a finished run or an overflow, as long as no row shows a value that
    // is not a number. An exception of another kind would still fail the test.
    try {
      Run();
    } catch (const TovraskError& e) {
      EXPECT_EQ(std::string(e.what()), "Floating point overflow");
    }
    // Seven header lines, three of column header and at least the starting row, so the search
    // below has something to look at.
    ASSERT_GE(table.lines().size(), 11u);
    ExpectNoInfOrNan();
  }
}

TEST_F(RunTest, LayoutSwitchedDuringTheRunAppliesToLaterRows) {
  bool wide = false;
  // Asked again for each row, so the answer may change in the middle of a run. The lambda refers
  // to a local variable, which must outlive the run.
  hooks.wideLayout = [&wide] { return wide; };
  hooks.processEvents = [&] {
    if (++eventCalls == 3) wide = true;
  };
  Run();

  const Lines rows = Rows();
  ASSERT_EQ(rows.size(), 12u);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Events are processed before the row of their turn is written, so a switch in the third call
    // already shows in row 3.
    EXPECT_EQ(rows[k].size(), k < 3 ? 44u : 60u) << rows[k];
  }
  EXPECT_EQ(rows[3], "   3 1000.00   10.00 1000.00   30.00  377.31  169.75    0.00");
  EXPECT_EQ(Separator(), std::string(61, '='));
  // Lines already written stay as they were: only new rows and the closing separator follow the
  // switch, and the window's title is not sent again.
  EXPECT_EQ(table.lines()[7], "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(shownTitle, "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(table.lines().size(), 6 + 3 + 12 + 1 + 4u);  // no "Terraforming" line
}

TEST_F(RunTest, SeparatorFollowsTheLayoutAtTheEnd) {
  request.terraforming = true;
  request.ind = "1000";
  bool wide = true;
  hooks.wideLayout = [&wide] { return wide; };
  hooks.processEvents = [&] {
    // The twentieth call belongs to the last turn, so only the last row and the separator are
    // narrow.
    if (++eventCalls == 20) wide = false;
  };
  Run();

  EXPECT_EQ(Separator(), std::string(45, '='));
  EXPECT_EQ(Rows().back(), "  20 2500.00  198.85 2500.00 2500.00  220.45");
}

TEST_F(RunTest, ScheduleEditedBetweenTurnsActsFromTheNextTurn) {
  // Reference: the schedule as it stands after the edit, there from the start.
  schedule = VectorLines({"ON 5 CAP = 100", "ON 3 COL = -5"});
  Run();
  const Lines reference = Rows();
  // Makes sure the orders change the result at all; otherwise two equal runs would say nothing
  // about the edit.
  ASSERT_NE(reference[5], "   5 1000.00   50.00  496.44  328.59    0.00");

  // The edit comes while the window processes its events before turn 3.
  schedule = VectorLines({"ON 5 COL = 777"});
  // The reference run has already counted its own turns, and the hook below waits for exactly the
  // third call.
  eventCalls = 0;
  hooks.processEvents = [this] {
    if (++eventCalls != 3) return;
    // Changes the list while the run is using it, which works because the schedule is scanned anew
    // in every turn.
    schedule.Replace(0, "ON 5 CAP = 100");
    schedule.Append("ON 3 COL = -5");
    schedule.Append("ON 2 CAP = 9999");  // its turn is over: never acts
  };
  Run();

  EXPECT_EQ(Rows(), reference);
  // The order of -5 arrives in the very turn before which it was typed: the 30.00 colonists of the
  // plain run become 25.00.
  EXPECT_EQ(Rows()[3], "   3 1000.00   25.00  377.31  169.75    0.00");
}

TEST_F(RunTest, FaultyScheduleLinesAreMarkedOnceAndReported) {
  // The first line has the form of an order but names an unknown cargo, so it is turned into a
  // comment with the reason behind it and its leading blanks kept. The second lacks the equals
  // sign and is left alone. Although the list is scanned every turn, the mark appears once.
  schedule = VectorLines({"  ON 5 IND = 3", "ON 3 CAP 50"});
  Run();

  const Lines expected = {";  ON 5 IND = 3 -> Error. Unknown TypeCargo (COL or CAP)",
                          "ON 3 CAP 50"};
  EXPECT_EQ(schedule.lines(), expected);
  const Lines& lines = report.lines();
  // Index of the section title: the table without its footer, then one empty line. Two further on,
  // past the title and its rule, is the first order.
  const std::size_t sectionAt = table.lines().size() - 4 + 1;
  EXPECT_EQ(lines.at(sectionAt + 2), expected[0]);
}

TEST_F(RunTest, EmptyHooksFallBackToTheTerraformingLayout) {
  // Clears the live table as well, so Run has to fill its copy from the result. With no hook to
  // ask, the layout follows the terraforming flag.
  hooks = RunHooks{};
  request.terraforming = true;
  request.ind = "1000";
  const RunResult outcome = Run();

  for (const std::string& row : Rows()) EXPECT_EQ(row.size(), 60u) << row;
  EXPECT_EQ(Separator(), std::string(61, '='));
  EXPECT_EQ(outcome.computedTurns, 20);
}

TEST(FormatRowTest, WideNumbersWidenTheirFieldAndShiftTheRest) {
  // Values chosen for their edges: 12345.68 and -1000.50 need one character more than their field
  // of seven, a tiny negative keeps its sign as -0.00, and 0.125, exact in binary, rounds up to
  // 0.13 where rounding ties to even would give 0.12.
  PlanetState state;
  state.Size = 12345.678;
  state.Res = -1000.5;
  state.Pop = 3.14159;
  state.COL = -0.001;
  state.L = 0.125;
  state.IND = 9.999;
  state.CAP = 0;
  struct Case {
    std::int32_t turn;
    bool wide;
    std::string row;
  };
  const Case cases[] = {
      {.turn = 7,
       .wide = true,
       .row = "   7 12345.68 -1000.50    3.14   -0.00    0.13   10.00    0.00"},
      {.turn = 7, .wide = false, .row = "   7    3.14   -0.00    0.13   10.00    0.00"},
      {.turn = -12345, .wide = false, .row = "-12345    3.14   -0.00    0.13   10.00    0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRow(c.turn, state, c.wide), c.row);
  }
}

TEST(TablePiecesTest, HeaderSeparatorAndSpinValue) {
  EXPECT_EQ(ColumnHeader(false).at(1), ColumnHeaderTitle(false));
  EXPECT_EQ(ColumnHeader(true).at(1), ColumnHeaderTitle(true));
  for (bool wide : {false, true}) {
    // Four characters for the turn, eight for each of seven or five columns, and one for the
    // closing edge.
    const std::size_t width = wide ? 61 : 45;
    for (const std::string& line : ColumnHeader(wide)) EXPECT_EQ(line.size(), width) << line;
    EXPECT_EQ(ClosingSeparator(wide), std::string(width, '='));
  }
  EXPECT_EQ(SizeLimitReason(2500), "Size>2500.00");
  EXPECT_EQ(SizeLimitReason(1234.567), "Size>1234.57");

  struct Case {
    std::string text;
    std::int32_t value;
  };
  // Reads a signed 32-bit whole number, or a hexadecimal one after a dollar sign. Whatever does
  // not fit gives 0 and is not cut to the nearest limit: 2147483647 is kept, and one more becomes
  // 0.
  const Case cases[] = {
      {.text = "17", .value = 17},        {.text = "-4", .value = -4},
      {.text = "$A", .value = 10},        {.text = "", .value = 0},
      {.text = "1.5", .value = 0},        {.text = "x", .value = 0},
      {.text = "2147483648", .value = 0}, {.text = "2147483647", .value = 2147483647},
      {.text = "007", .value = 7}};
  for (const Case& c : cases) EXPECT_EQ(SpinValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tovrask
