// CSV and JSON of a run: exact numbers that read back to the same doubles,
// whatever the locale, and texts in UTF-8 with JSON's escapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/export.h"
#include "engine/trajectory.h"
#include "tests/common/comma_locale.h"
#include "tests/common/plan_inputs.h"
#include "tests/common/test_files.h"
#include "text/errors.h"

namespace tovrask {
namespace {

// Cuts the text at each separator and keeps empty pieces, so "a\r\nb\r\n" gives "a", "b" and "",
// and a text without a separator comes back as its only piece. The tests count on that last empty
// piece to prove that the output ends with a line end. The separator must not be empty, or the
// start would never move on.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
       start = end + separator.size()) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

TEST(ExportTest, CsvOfTheFirstExample) {
  const Trajectory run = RunTrajectory(testing::FirstExample());
  const std::vector<std::string> lines = Split(TrajectoryCsv(run), "\r\n");
  // The header, the rows of turns 0 to 11 and the empty piece after the last CR LF make 14. It is
  // an ASSERT because the lines below index up to 13.
  ASSERT_EQ(lines.size(), 1 + 12 + 1u) << "every line ends with CR LF";
  EXPECT_EQ(lines[0], "turn,size,res,pop,col,l,ind,cap,terraforming");
  EXPECT_EQ(lines[1], "0,1000,10,1000,0,250,0,0,0");
  // The header takes index 0, so turn k stands at index k + 1.
  EXPECT_EQ(lines[12],
            "11,1000,10,1000,110,1000,1000," + ExactNumber(run.rows[11].state.CAP) + ",0");
  EXPECT_EQ(lines[13], "");
}

// Every number of every row reads back to the very double, also while the
// process's numeric locale writes a decimal comma.
TEST(ExportTest, CsvNumbersReadBackExactlyInACommaLocale) {
  // The folder is declared before the locale object, so it is destroyed after it: the old locale
  // and LOCPATH are back before the built locale's files are removed.
  testing::TempFolder folder("tovrask-locale");
  const testing::ScopedCommaNumeric comma(folder.path());
  const Trajectory run = RunTrajectory(testing::TerraformingExample());
  const std::vector<std::string> lines = Split(TrajectoryCsv(run), "\r\n");
  ASSERT_EQ(lines.size(), run.rows.size() + 2);
  for (std::size_t k = 0; k < run.rows.size(); ++k) {
    const std::vector<std::string> fields = Split(lines[k + 1], ",");
    // A decimal comma inside a number would add a field, so the count alone already catches a
    // number written with the locale's separator.
    ASSERT_EQ(fields.size(), 9u) << lines[k + 1];
    const TrajectoryRow& row = run.rows[k];
    EXPECT_EQ(fields[0], std::to_string(row.turn));
    // In the order of the CSV columns: values[f] is compared with fields[f + 1], since field 0 is
    // the turn.
    const double values[] = {row.state.Size, row.state.Res, row.state.Pop, row.state.COL,
                             row.state.L,    row.state.IND, row.state.CAP};
    for (int f = 0; f < 7; ++f) {
      std::istringstream in(fields[f + 1]);
      // The classic locale reads a point as the separator, whatever the global C++ locale is.
      in.imbue(std::locale::classic());
      double back = 0;
      in >> back;
      // Reaching the end without a failure means that the whole field was one number, with nothing
      // left behind it.
      EXPECT_TRUE(in.eof() && !in.fail()) << fields[f + 1];
      // Comparing the bytes is stricter than ==, which would take -0 for 0.
      EXPECT_EQ(std::memcmp(&back, &values[f], sizeof back), 0) << fields[f + 1];
    }
    EXPECT_EQ(fields[8], row.terraforming ? "1" : "0");
  }
}

TEST(ExportTest, JsonHoldsInputsSummaryAndRows) {
  PlanInput input = testing::TerraformingExample();
  // The space after \xF1 also ends the hexadecimal escape, which would otherwise swallow any hex
  // digits that followed.
  input.request.name = "\xCC\xE0\xF0\xF1 \"7\"\\";  // Марс "7"\ in Windows-1251
  input.schedule.push_back("ON 2 COL = 1\tnote\x7f");
  const Trajectory run = RunTrajectory(input);
  const std::string json = TrajectoryJson(input, run);
  for (const std::string& expected : {
           std::string("\"name\": \"Марс \\\"7\\\"\\\\\""),
           std::string("\"terraforming\": true,\n    \"max_size_planet\": 2500,"),
           std::string("\"ON 2 COL = 1\\u0009note\\u007f\""),
           std::string("\"full_build_turn\": 20"),
           std::string("\"terraforming_end_turn\": 13"),
           std::string("\"terraforming_end\": \"Size>2500.00\""),
           std::string("\"stop\": \"The End.  CAP=POP\""),
           std::string("\"rows\": 21"),
           std::string("{\"turn\": 0, \"size\": 1000, \"res\": 10, \"pop\": 1000, \"col\": 0, "
                       "\"l\": 1000, \"ind\": 1000, \"cap\": 0, \"terraforming\": true}"),
           std::string("{\"turn\": 13, \"size\": 2500, \"res\": " +
                       ExactNumber(run.rows[13].state.Res)),
       }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
  }
  EXPECT_EQ(json.back(), '\n');
  std::size_t rows = 0;
  // The key "l" occurs once per state, so it counts the states written: turns 0 to 20 and the
  // final one. Stepping by one keeps find from returning the same match again.
  for (std::size_t at = 0; (at = json.find(", \"l\": ", at)) != std::string::npos; ++at) ++rows;
  EXPECT_EQ(rows, 21u + 1) << "the rows and the summary's final row";

  // Without population the planet is never fully built, and this plan does not terraform, so both
  // turns or reasons have to be null instead of a number or text.
  PlanInput notBuilt = testing::FirstExample();
  notBuilt.request.pop = "0";
  const std::string never = TrajectoryJson(notBuilt, RunTrajectory(notBuilt));
  EXPECT_NE(never.find("\"full_build_turn\": null"), std::string::npos);
  EXPECT_NE(never.find("\"terraforming_end\": null"), std::string::npos);
}

// The inputs come as the run reads them: the number fields with the locale's
// separator, a hexadecimal start turn, the trimmed name, each order with its
// line and each faulty line with the run's message; the texts stay as typed.
TEST(ExportTest, JsonGivesTheInputsAsTheRunReadsThem) {
  PlanInput input = testing::FirstExample();
  // The comma applies to the number fields, so " 1000,5 " becomes 1000.5, while the order "cap
  // 2.5e1" still reads its point and gives 25.
  input.request.decimalSeparator = ',';
  input.request.size = " 1000,5 ";
  input.request.turn = "$A";
  input.request.name = "  Beta ";
  input.schedule = {"ON 12 COL = 1\tnote", "* a comment", "on $E cap 2.5e1", "", "ON 11 COL 5"};
  const std::string json = TrajectoryJson(input, RunTrajectory(input));
  for (const std::string& expected : {
           std::string(
               "\n    \"game\": \"game1\",\n    \"planet\": 12,\n    \"name\": \"Beta\",\n"
               "    \"variant\": 1,\n    \"turn\": 10,\n    \"size\": 1000.5,\n"
               "    \"res\": 10,\n    \"pop\": 1000,\n    \"col\": 0,\n    \"ind\": 0,\n"
               "    \"cap\": 0,\n    \"terraforming\": false,\n    \"max_size_planet\": 2500,\n"),
           std::string(
               "\"schedule\": {\n      \"orders\": [\n"
               "        {\"turn\": 14, \"kind\": \"CAP\", \"value\": 25, \"line\": 3},\n"
               "        {\"turn\": 11, \"kind\": \"COL\", \"value\": 5, \"line\": 5}\n"
               "      ],\n      \"faults\": [\n"
               "        {\"line\": 1, \"text\": \"ON 12 COL = 1\\u0009note\", "
               "\"message\": \"Error. Number(Value of Cargo) expected\"}\n      ]\n    },\n"),
           std::string("\"texts\": {\n      \"game\": \"game1\",\n      \"planet\": \"12\",\n"
                       "      \"name\": \"  Beta \",\n      \"variant\": \"1\",\n"
                       "      \"turn\": \"$A\",\n      \"size\": \" 1000,5 \",\n"),
           std::string("\"schedule\": [\n        \"ON 12 COL = 1\\u0009note\",\n"
                       "        \"* a comment\",\n        \"on $E cap 2.5e1\",\n        \"\",\n"
                       "        \"ON 11 COL 5\"\n      ]\n    }\n  },\n"),
       }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
  }
}

// --until cuts the rows of both, and the JSON's summary counts up to it.
TEST(ExportTest, CsvAndJsonEndAtTheTurnGiven) {
  const PlanInput input = testing::FirstExample();
  const Trajectory run = RunTrajectory(input);
  struct Case {
    std::optional<std::int32_t> until;
    std::size_t rows;
  };
  // The run ends in turn 11, so the rows are the smaller of the limit and 11, plus one for turn 0:
  // a limit of 5 gives 6 rows, and 40 gives no more than 12.
  for (const Case& c : {Case{.until = 0, .rows = 1}, Case{.until = 5, .rows = 6},
                        Case{.until = 11, .rows = 12}, Case{.until = 40, .rows = 12}}) {
    const std::vector<std::string> lines = Split(TrajectoryCsv(run, c.until), "\r\n");
    EXPECT_EQ(lines.size(), 1 + c.rows + 1) << *c.until;
    // The last row's turn shows that the cut drops the end of the run: for a limit of 5, lines[6]
    // begins with "5".
    EXPECT_EQ(lines[c.rows].substr(0, lines[c.rows].find(',')), std::to_string(c.rows - 1));
    const std::string json = TrajectoryJson(input, run, c.until);
    // The limit is given as asked, even 40, which lies beyond the last row.
    EXPECT_NE(json.find("\n  \"until\": " + std::to_string(*c.until) + ",\n"), std::string::npos);
    EXPECT_NE(json.find("\"rows\": " + std::to_string(c.rows) + ",\n"), std::string::npos) << json;
    std::size_t rows = 0;
    for (std::size_t at = 0; (at = json.find(", \"l\": ", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, c.rows + 1) << "the rows and the summary's final row";
  }
  // The total goes on past the last row: turns 12 to 40 add 29 * 1000 to the 6739.38 reached by
  // turn 11. The search text has no end mark, so further decimals may follow.
  EXPECT_NE(TrajectoryJson(input, run, 40).find("\"total_production\": 35739.38"),
            std::string::npos)
      << "29 turns of 1000 after the last row";
  EXPECT_NE(TrajectoryJson(input, run).find("\n  \"until\": null,\n"), std::string::npos);
  // A negative limit is an error in both formats, not an empty table.
  EXPECT_THROW(TrajectoryCsv(run, -1), TovraskError);
  EXPECT_THROW(TrajectoryJson(input, run, -1), TovraskError);
}

}  // namespace
}  // namespace tovrask
