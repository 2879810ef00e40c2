// The cargo schedule: the orders' forms, every error message, the marks and
// the per-turn sums, and the scanner that reuses the outcome of unchanged lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>

#include "engine/schedule.h"
#include "tests/common/error_of.h"
#include "text/errors.h"
#include "text/lines.h"

namespace tovrask {
namespace {

// The messages are written out in full here, so a change of wording in the parser fails these
// tests. They stand in the order of the parts of a line: the word ON, the turn, the kind, the
// value.
constexpr const char* kOnExpected = "Error. ON expected";
constexpr const char* kTurnExpected = "Error. NumTurn expected";
constexpr const char* kTurnNotNumber = "Error. Number(NumTurn) expected";
constexpr const char* kKindExpected = "Error. TypeCargo expected";
constexpr const char* kKindUnknown = "Error. Unknown TypeCargo (COL or CAP)";
constexpr const char* kValueExpected = "Error. Value of Cargo expected";
constexpr const char* kValueNotNumber = "Error. Number(Value of Cargo) expected";

ParsedLine Order(std::int32_t turn, CargoKind kind, double value) {
  return CargoOrder{turn, kind, value};
}
ParsedLine Error(const char* message) {
  return LineError{message};
}
const ParsedLine kSkipped = LineSkipped{};

// Turns an outcome into text, so that EXPECT_EQ compares and prints all three alternatives alike.
// An error becomes its bare message and can be compared with the constants above. std::to_string
// gives six decimals, so 0.5 reads "0.500000" and values that differ only further down would pass
// as equal.
std::string Describe(const ParsedLine& outcome) {
  if (std::holds_alternative<LineSkipped>(outcome)) return "skipped";
  if (const auto* e = std::get_if<LineError>(&outcome)) return e->message;
  const auto& o = std::get<CargoOrder>(outcome);
  return "order " + std::to_string(o.turn) + (o.kind == CargoKind::COL ? " COL " : " CAP ") +
         std::to_string(o.value);
}

TEST(ParseCargoLine, LineForms) {
  struct Case {
    const char* line;
    ParsedLine outcome;
  };
  // The rows fix some less obvious rules. Leading spaces are passed over, but a leading tab is
  // not. Equals signs around the kind only separate, whereas beside the turn they spoil the
  // number, as in "5=". Text after the value is ignored, so "10=x" gives 10. A hex turn may use
  // all 32 bits, so $FFFFFFFF is -1, while the decimal 2147483648 is refused.
  const Case cases[] = {
      {.line = "", .outcome = kSkipped},
      {.line = "     ", .outcome = kSkipped},
      {.line = "* a note", .outcome = kSkipped},
      {.line = "; ON 5 COL 1", .outcome = kSkipped},
      {.line = "   ;ON 5 COL 1 -> Error. ON expected", .outcome = kSkipped},
      {.line = "   *", .outcome = kSkipped},
      {.line = "ON 5 COL = 3", .outcome = Order(5, CargoKind::COL, 3)},
      {.line = "on 5 col = 3", .outcome = Order(5, CargoKind::COL, 3)},
      {.line = "On 5 cAp 3", .outcome = Order(5, CargoKind::CAP, 3)},
      {.line = "on 5 col 10", .outcome = Order(5, CargoKind::COL, 10)},
      {.line = "ON   5   COL==10", .outcome = Order(5, CargoKind::COL, 10)},
      {.line = "ON 5 =COL 10", .outcome = Order(5, CargoKind::COL, 10)},
      {.line = "ON 5 COL=10", .outcome = Order(5, CargoKind::COL, 10)},
      {.line = "  ON 5 COL = 10  ", .outcome = Order(5, CargoKind::COL, 10)},
      {.line = "ON 5 COL = 10 and more words", .outcome = Order(5, CargoKind::COL, 10)},
      {.line = "ON 5 COL = 10=x", .outcome = Order(5, CargoKind::COL, 10)},
      {.line = "ON -3 CAP -7.5", .outcome = Order(-3, CargoKind::CAP, -7.5)},
      {.line = "ON $A CAP 1", .outcome = Order(10, CargoKind::CAP, 1)},
      {.line = "ON X0A CAP 1", .outcome = Order(10, CargoKind::CAP, 1)},
      {.line = "on 0xa cap 1", .outcome = Order(10, CargoKind::CAP, 1)},
      {.line = "ON $FFFFFFFF COL 1", .outcome = Order(-1, CargoKind::COL, 1)},
      {.line = "ON 0 COL = 0", .outcome = Order(0, CargoKind::COL, 0)},
      {.line = "ON 5 COL = .5", .outcome = Order(5, CargoKind::COL, 0.5)},
      {.line = "ON 5 COL = 1E3", .outcome = Order(5, CargoKind::COL, 1000)},
      {.line = "ON 5 COL = 1e3", .outcome = Order(5, CargoKind::COL, 1000)},
      {.line = "ON 5 COL = .", .outcome = Order(5, CargoKind::COL, 0)},
      {.line = "ON5 COL 10", .outcome = Error(kOnExpected)},
      {.line = "a plain note", .outcome = Error(kOnExpected)},
      {.line = "\tON 5 COL 10", .outcome = Error(kOnExpected)},
      {.line = "\t; a note", .outcome = Error(kOnExpected)},
      {.line = "ONE 5 COL 1", .outcome = Error(kOnExpected)},
      {.line = "ON", .outcome = Error(kTurnExpected)},
      {.line = "  on  ", .outcome = Error(kTurnExpected)},
      {.line = "ON 5.0 COL 1", .outcome = Error(kTurnNotNumber)},
      {.line = "ON 5= COL 1", .outcome = Error(kTurnNotNumber)},
      {.line = "ON =5 COL 1", .outcome = Error(kTurnNotNumber)},
      {.line = "ON 2147483648 COL 1", .outcome = Error(kTurnNotNumber)},
      {.line = "ON FIVE COL 1", .outcome = Error(kTurnNotNumber)},
      {.line = "ON 5", .outcome = Error(kKindExpected)},
      {.line = "ON 5 ==", .outcome = Error(kKindExpected)},
      {.line = "ON 5 IND = 3", .outcome = Error(kKindUnknown)},
      {.line = "ON 5 COLS = 3", .outcome = Error(kKindUnknown)},
      {.line = "ON 5 COL", .outcome = Error(kValueExpected)},
      {.line = "ON 5 CAP = ", .outcome = Error(kValueExpected)},
      {.line = "ON 5 COL = 1,5", .outcome = Error(kValueNotNumber)},
      {.line = "ON 5 COL = - 3", .outcome = Error(kValueNotNumber)},
      {.line = "ON 5 COL = INF", .outcome = Error(kValueNotNumber)},
      {.line = "ON 5 COL = 0x1p3", .outcome = Error(kValueNotNumber)},
      {.line = "ON 5 COL = +", .outcome = Error(kValueNotNumber)},
  };
  // The failing line is printed in quotes, so that blanks at its ends can be seen.
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ParseCargoLine(c.line)), Describe(c.outcome)) << '"' << c.line << '"';
  }
}

// 1E400 lies above the largest double, about 1.8E308. Such a value is thrown as an exception and
// does not come back as a LineError like the other faults.
TEST(ParseCargoLine, ValueBeyondDoubleOverflows) {
  EXPECT_THROW(ParseCargoLine("ON 5 COL = 1E400"), TovraskError);
  // The turn number is checked first: a faulty one hides the value.
  EXPECT_EQ(Describe(ParseCargoLine("ON 5.5 COL = 1E400")), kTurnNotNumber);
}

// Builds the line that a scan should leave in place of a faulty one. "ON 5" with kKindExpected
// becomes ";ON 5 -> Error. TypeCargo expected"; the leading semicolon is what makes later scans
// skip it.
std::string Mark(const std::string& line, const char* message) {
  return ";" + line + " -> " + message;
}

TEST(ScanSchedule, SumsTheOrdersOfTheTurn) {
  VectorLines schedule({"ON 5 COL = 10", "* note", "", "ON 5 COL = -4", "ON 6 COL = 100",
                        "ON 5 CAP = 2", "ON 0 COL = 0", "ON 0 CAP = 0"});
  const Lines before = schedule.lines();
  // The turns include ones without orders on both sides of turns 5 and 6, and turn 0, whose orders
  // are zero. Turn 5 adds 10 and -4 to 6 for COL, while its CAP order of 2 is summed apart.
  for (std::int32_t turn : {-1, 0, 1, 4, 5, 6, 7}) {
    const DeliverySums sums = ScanSchedule(schedule, turn);
    const double col = turn == 5 ? 6 : turn == 6 ? 100 : 0;
    EXPECT_EQ(sums.dCOL, col) << turn;
    EXPECT_EQ(sums.dCAP, turn == 5 ? 2 : 0) << turn;
  }
  EXPECT_EQ(schedule.lines(), before);  // valid lines are never touched
}

TEST(ScanSchedule, EmptyBlankAndCommentSchedulesDeliverNothing) {
  for (const Lines& lines :
       {Lines{}, Lines{"", "   ", ""}, Lines{"* one", "  ; two", ";ON 5 COL 1", "*"}}) {
    // The scan works on a list of its own, so `lines` stays the untouched text to compare with at
    // the end.
    VectorLines schedule(lines);
    for (std::int32_t turn = 0; turn < 3; ++turn) {
      const DeliverySums sums = ScanSchedule(schedule, turn);
      EXPECT_EQ(sums.dCOL, 0);
      EXPECT_EQ(sums.dCAP, 0);
    }
    EXPECT_EQ(schedule.lines(), lines);
  }
}

TEST(ScanSchedule, MarksFaultyLinesOnceKeepingTheirBlanks) {
  // Four faulty lines surround one valid order, so the sum of 7 also shows that a fault does not
  // end the scan.
  VectorLines schedule({"  on 5 ind = 3", "ON 5 COL 7", "\tON 5 COL 10", "ON 5", "ON 5 COL 1,5"});
  const Lines marked = {Mark("  on 5 ind = 3", kKindUnknown), "ON 5 COL 7",
                        Mark("\tON 5 COL 10", kOnExpected), Mark("ON 5", kKindExpected),
                        Mark("ON 5 COL 1,5", kValueNotNumber)};
  EXPECT_EQ(ScanSchedule(schedule, 5).dCOL, 7);  // faulty lines add nothing
  EXPECT_EQ(schedule.lines(), marked);
  // Written out by hand, so that a slip in Mark itself could not hide in both sides of the
  // comparison.
  EXPECT_EQ(schedule.lines()[0], ";  on 5 ind = 3 -> Error. Unknown TypeCargo (COL or CAP)");
  EXPECT_EQ(ScanSchedule(schedule, 6).dCOL, 0);
  EXPECT_EQ(schedule.lines(), marked);  // a marked line is a comment: no second mark
}

TEST(ScanSchedule, MarksEveryTurnNotOnlyItsOwn) {
  // The order names turn 9 and the scan asks for turn 1. The value is still parsed and marked,
  // because lines are checked whatever turn they name.
  VectorLines schedule({"ON 9 COL x"});
  ScanSchedule(schedule, 1);
  EXPECT_EQ(schedule.lines()[0], Mark("ON 9 COL x", kValueNotNumber));
}

// The second value is 1 + 2^-12. At 2^53 an extended number with a 64-bit significand moves in
// steps of 2^-10, so the extra 2^-12 is lost and exactly 2^53 + 1 remains. A double moves in steps
// of 2 there and would round the same sum up at once.
TEST(ScanSchedule, SumsInExtendedPrecision) {
  // In plain double the sum would round up to 2^53 + 2; the extended sum is the
  // midpoint 2^53 + 1, which rounds to even.
  VectorLines schedule({"ON 1 CAP 9007199254740992", "ON 1 CAP 1.000244140625"});
  EXPECT_EQ(ScanSchedule(schedule, 1).dCAP, 9007199254740992.0);
}

TEST(ScanSchedule, ValueBeyondDoubleStopsTheScanKeepingEarlierMarks) {
  // Lines are taken from the top: the first is marked, the second throws and the third is never
  // reached, so it keeps its text. The overflowing order is for turn 3, yet the scan of turn 5
  // stops on it too.
  VectorLines schedule({"bad line", "ON 3 COL = 1E400", "also bad"});
  EXPECT_EQ(testing::ErrorOf([&] { ScanSchedule(schedule, 5); }), "Floating point overflow");
  EXPECT_EQ(schedule.lines(),
            (Lines{Mark("bad line", kOnExpected), "ON 3 COL = 1E400", "also bad"}));
}

// Each value fits a double, but the two COL orders make 2E308, which does not. Turn 1 has no
// orders, so nothing is added up and nothing overflows. The CAP order belongs to the other sum.
TEST(ScanSchedule, SumBeyondDoubleOverflows) {
  VectorLines schedule({"ON 2 COL 1E308", "ON 2 CAP 1E308", "ON 2 COL 1E308"});
  EXPECT_EQ(ScanSchedule(schedule, 1).dCOL, 0);
  EXPECT_THROW(ScanSchedule(schedule, 2), TovraskError);
}

// A list that cannot tell its revision, as the window's memo: read every turn.
class PlainLines : public LineList {
 public:
  explicit PlainLines(Lines lines) : lines_(std::move(lines)) {}
  int Count() const override { return static_cast<int>(lines_.size()); }
  std::string Line(int index) const override { return lines_.at(index); }
  void Replace(int index, const std::string& text) override { lines_.at(index) = text; }
  void Append(const std::string& text) override { lines_.push_back(text); }
  void Clear() override { lines_.clear(); }
  // Public, so that a test can change a line without going through Replace.
  Lines lines_;
};

// The scanner must give exactly the fresh scan's sums and marks, over a list
// with revisions and over one without, which it reads again every turn (a
// marked line must then be remembered as the comment it has become).
TEST(ScheduleScanner, AgreesWithAFreshScanEveryTurn) {
  // Two of the lines are faulty and one gives its turn in hex. The sums to expect are COL 10.5 in
  // turn 1, CAP 7.5 in turn 2 and COL -1 in turn 3; turns 0 and 4 have no orders.
  const Lines lines = {
      "ON 1 COL 10", "  bad",       "ON 2 CAP 3", "ON 2 CAP 4.5", "* note", "ON 3 COL -2",
      "ON 3 CAP",    "on $3 col 1", "",           "ON 1 COL .5"};
  // Scanning writes marks into a list, so each way of scanning needs its own copy of the lines.
  // Each reused list also keeps its own scanner, which carries outcomes from one turn to the next.
  VectorLines fresh(lines), reused(lines);
  PlainLines plain(lines);
  ScheduleScanner scanner, plainScanner;
  for (std::int32_t turn = 0; turn <= 4; ++turn) {
    const DeliverySums expected = ScanSchedule(fresh, turn);
    for (auto [list, used] : {std::pair<LineList*, ScheduleScanner*>{&reused, &scanner},
                              std::pair<LineList*, ScheduleScanner*>{&plain, &plainScanner}}) {
      const DeliverySums got = used->Scan(*list, turn);
      EXPECT_EQ(got.dCOL, expected.dCOL) << turn;
      EXPECT_EQ(got.dCAP, expected.dCAP) << turn;
      EXPECT_EQ(list->All(), fresh.lines()) << turn;
    }
  }
}

TEST(ScheduleScanner, SeesEditsBetweenTurns) {
  VectorLines schedule({"ON 1 COL 10", "ON 2 COL 20", "ON 3 COL 30"});
  ScheduleScanner scanner;
  EXPECT_EQ(scanner.Scan(schedule, 1).dCOL, 10);
  schedule.Replace(1, "ON 2 COL 25");
  EXPECT_EQ(scanner.Scan(schedule, 2).dCOL, 25);
  // The edit changes the kind as well: the 30 must leave the COL sum and turn up in the CAP sum.
  schedule.Replace(2, "ON 3 CAP 30");
  const DeliverySums third = scanner.Scan(schedule, 3);
  EXPECT_EQ(third.dCOL, 0);
  EXPECT_EQ(third.dCAP, 30);

  // A faulty edit is marked in the next turn; repairing the mark brings it back.
  schedule.Replace(0, "ON 4 COL ten");
  EXPECT_EQ(scanner.Scan(schedule, 4).dCOL, 0);
  EXPECT_EQ(schedule.Line(0), Mark("ON 4 COL ten", kValueNotNumber));
  // Scanning the same turn again must leave the mark as it is, without a second one in front of
  // it.
  EXPECT_EQ(scanner.Scan(schedule, 4).dCOL, 0);
  EXPECT_EQ(schedule.Line(0), Mark("ON 4 COL ten", kValueNotNumber));
  schedule.Replace(0, "ON 4 COL 10");
  EXPECT_EQ(scanner.Scan(schedule, 4).dCOL, 10);
}

TEST(ScheduleScanner, FollowsLinesAddedAndRemoved) {
  VectorLines schedule({"ON 1 COL 1", "ON 1 COL 2", "ON 1 COL 4"});
  ScheduleScanner scanner;
  EXPECT_EQ(scanner.Scan(schedule, 1).dCOL, 7);
  // The list shrinks from three lines to one, and its first line now has the text that the third
  // had. Outcomes left over from the old lines would give 7 or 1 in place of 4.
  schedule.Assign({"ON 1 COL 4"});
  EXPECT_EQ(scanner.Scan(schedule, 1).dCOL, 4);
  // The list grows again: 4 + 8 makes 12, and the new third line must be parsed afresh and marked,
  // although an order once stood at that index.
  schedule.Assign({"ON 1 COL 4", "ON 1 COL 8", "oops"});
  EXPECT_EQ(scanner.Scan(schedule, 1).dCOL, 12);
  EXPECT_EQ(schedule.Line(2), Mark("oops", kOnExpected));
  schedule.Clear();
  EXPECT_EQ(scanner.Scan(schedule, 1).dCOL, 0);
}

TEST(ScheduleScanner, OverflowThrowsInEveryTurn) {
  // The overflow comes from reading the value, not from a sum, so the order for turn 9 stops turns
  // 1 and 2 as well. The second throw shows that a failed scan is not taken for a finished one.
  VectorLines schedule({"ON 1 COL 1", "ON 9 CAP 2E308"});
  ScheduleScanner scanner;
  EXPECT_THROW(scanner.Scan(schedule, 1), TovraskError);
  EXPECT_THROW(scanner.Scan(schedule, 2), TovraskError);
  schedule.Replace(1, "ON 9 CAP 2E30");
  EXPECT_EQ(scanner.Scan(schedule, 1).dCOL, 1);
}

// The scanner skips reading the lines only while the list's revision says
// nothing changed: a whole list assigned anew, or a list without revisions
// changed behind its back, is read again.
TEST(ScheduleScanner, RereadsWhateverChangedTheLines) {
  VectorLines vector({"ON 1 COL 1", "ON 2 COL 2"});
  ScheduleScanner scanner;
  EXPECT_EQ(scanner.Scan(vector, 1).dCOL, 1);
  EXPECT_EQ(scanner.Scan(vector, 2).dCOL, 2);
  // The new list has as many lines as the old one, so the count alone would not give the change
  // away. Turn 3 must give 30 + 3 = 33.
  vector = VectorLines({"ON 3 COL 30", "ON 3 COL 3"});
  EXPECT_EQ(scanner.Scan(vector, 3).dCOL, 33);

  PlainLines plain({"ON 1 COL 1", "ON 2 COL 2"});
  ScheduleScanner plainScanner;
  EXPECT_EQ(plainScanner.Scan(plain, 1).dCOL, 1);
  // Writes straight into the vector, so no method of the list is called that could announce the
  // change.
  plain.lines_[1] = "ON 2 COL 20";
  EXPECT_EQ(plainScanner.Scan(plain, 2).dCOL, 20);
}

}  // namespace
}  // namespace tovrask
