// The planner's forms of tovrask-calc as real processes: what each form
// prints, its exit status, its usage errors, and that none of them writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/calc_process.h"
#include "tests/common/test_files.h"

namespace {

using tovrask::testing::CalcTest;
using tovrask::testing::EnvChanges;
using tovrask::testing::kShortUsage;
using tovrask::testing::ReadBytes;
using tovrask::testing::Result;
using tovrask::testing::Snapshot;
using tovrask::testing::SplitAtNewlines;
using tovrask::testing::WriteBytes;
namespace fs = std::filesystem;

using PlanFormsTest = CalcTest;

// The summary of the first example, worked out from its rows: L of turns 1 to
// 11 adds up to 6739.38; up to turn 5 to 1922.25; up to turn 30 the built
// planet adds 1000 a turn for 19 more turns.
TEST_F(PlanFormsTest, SummaryOfTheWholeRunAndUpToATurn) {
  // The fixture folder must hold the example and the faulty order before the snapshot, or the
  // comparison at the end would count the test's own writes as changes.
  WriteFirstExample();
  WriteBytes(dir_ + "COL_CAP.txt", "ON 5 IND = 3\r\n");  // faulty, and must stay unmarked
  const auto before = Snapshot(dir_);

  const Result whole = Run({"--summary", dir_});
  // ASSERT rather than EXPECT: when the process fails, the text checks below would only bury its
  // error message under noise.
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.err, "");
  // Turns 0 to 11 give the 12 rows, and col=110.00 is 10 a turn over 11 turns. The whole text is
  // compared, so a change in the order, wording or rounding of a line fails here.
  EXPECT_EQ(whole.out,
            "full_build_turn: 11\n"
            "terraforming_end_turn: none\n"
            "terraforming_end: none\n"
            "stop: The End.  CAP=POP\n"
            "rows: 12\n"
            "total_production: 6739.38\n"
            "final: turn=11 size=1000.00 res=10.00 pop=1000.00 col=110.00 l=1000.00 "
            "ind=1000.00 cap=174.39\n");

  // A cut before the full build in turn 11 reports neither build nor stop, since both lie after
  // turn 5. Rows 0 to 5 make 6.
  const Result upTo5 = Run({"--summary", "--until", "5", dir_});
  ASSERT_EQ(upTo5.status, 0) << upTo5.err;
  const std::vector<std::string> lines = SplitAtNewlines(upTo5.out);
  EXPECT_EQ(lines[0], "full_build_turn: none");
  EXPECT_EQ(lines[3], "stop: none");
  EXPECT_EQ(lines[4], "rows: 6");
  EXPECT_EQ(lines[5], "total_production: 1922.25");

  // This covers the joined spelling with "=" and the options in the other order. The total runs
  // past the last row: 6739.38 + 19 * 1000 = 25739.38.
  const Result upTo30 = Run({"--until=30", "--summary", dir_});
  ASSERT_EQ(upTo30.status, 0) << upTo30.err;
  EXPECT_EQ(SplitAtNewlines(upTo30.out)[5], "total_production: 25739.38");

  // The -1 must be read as the value of --until and not as another option. It is a well-formed
  // number, so the run refuses it with status 1 instead of the usage status 2.
  const Result beforeStart = Run({"--summary", "--until", "-1", dir_});
  EXPECT_EQ(beforeStart.status, 1);
  EXPECT_EQ(beforeStart.out, "");
  EXPECT_EQ(beforeStart.err, "tovrask-calc: The turn -1 lies before the start turn 0\n");
  EXPECT_EQ(Snapshot(dir_), before) << "the summary writes and marks nothing";
}

// The forms are checked on the same example as the summary, so the two must agree: build in turn
// 11, and a production that begins with 6739.38.
TEST_F(PlanFormsTest, CsvAndJsonOfTheRun) {
  WriteFirstExample();
  const auto before = Snapshot(dir_);
  const Result csv = Run({"--csv", dir_});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // rfind with position 0 can match nowhere but at the start, so a result of 0 means that the
  // output begins with this text. It pins the header, the CRLF line ends and the row of the start
  // turn.
  EXPECT_EQ(csv.out.rfind("turn,size,res,pop,col,l,ind,cap,terraforming\r\n"
                          "0,1000,10,1000,0,250,0,0,0\r\n",
                          0),
            0u);
  // One header and the 12 rows of turns 0 to 11.
  EXPECT_EQ(SplitAtNewlines(csv.out).size(), 13u);

  const Result json = Run({"--json", dir_});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.substr(0, 2), "{\n");
  EXPECT_NE(json.out.find("\"game\": \"game1\""), std::string::npos);
  EXPECT_NE(json.out.find("\"full_build_turn\": 11"), std::string::npos);
  // JSON numbers are not rounded to two places, so this matches the leading digits and further
  // ones may follow.
  EXPECT_NE(json.out.find("\"total_production\": 6739.38"), std::string::npos);
  EXPECT_EQ(Snapshot(dir_), before);
}

// --until ends the rows of --csv and --json at turn N, as the short usage says.
TEST_F(PlanFormsTest, CsvAndJsonEndAtTheTurnGiven) {
  WriteFirstExample();
  const Result csv = Run({"--csv", "--until", "2", dir_});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // Numbers come unrounded here. IND of turn 1 is 250 / 5.1 = 49.0196, and L fits 250 + 0.75 *
  // 49.0196 = 286.7647. Turn 2 adds 286.7647 / 5.1 = 56.2284 to IND, which gives 105.2480.
  EXPECT_EQ(csv.out,
            "turn,size,res,pop,col,l,ind,cap,terraforming\r\n"
            "0,1000,10,1000,0,250,0,0,0\r\n"
            "1,1000,10,1000,10,286.7647058823529,49.01960784313726,0,0\r\n"
            "2,1000,10,1000,20,328.93598615916954,105.2479815455594,0,0\r\n");
  // Unlike the summary's production, which goes on growing up to turn N, the rows are not extended
  // past turn 11.
  EXPECT_EQ(Run({"--until=50", "--csv", dir_}).out, Run({"--csv", dir_}).out)
      << "the rows end with the run's last row";
  const Result json = Run({"--json", "--until", "5", dir_});
  ASSERT_EQ(json.status, 0) << json.err;
  // The two-space indent ties the match to the key at the top level of the object.
  EXPECT_NE(json.out.find("\n  \"until\": 5,\n"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"rows\": 6,"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("{\"turn\": 5, "), std::string::npos);
  // Together with the check above this pins the cut: turn 5 is still included, turn 6 is not.
  EXPECT_EQ(json.out.find("{\"turn\": 6, "), std::string::npos);
  const Result beforeStart = Run({"--csv", "--until", "-1", dir_});
  EXPECT_EQ(beforeStart.status, 1);
  EXPECT_EQ(beforeStart.out, "");
  EXPECT_EQ(beforeStart.err, "tovrask-calc: The turn -1 lies before the start turn 0\n");
}

// "--csv|--json" as {"--csv", "--json"}.
std::vector<std::string> Alternatives(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // For "--csv|--json" the bar is at 5, so the loop stores characters 0 to 4 and moves start to 6.
  // The next find returns npos and ends the loop with start still at the last part.
  for (std::size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1) {
    parts.push_back(text.substr(start, bar - start));
  }
  // The part after the last bar has no bar to end it, so it is added here. A text without a bar
  // comes back whole as the single part.
  parts.push_back(text.substr(start));
  return parts;
}

// Every form that the short usage shows with [--until N] takes it (the short
// usage once showed it for --csv, --json and --manifest, which refused it).
TEST_F(PlanFormsTest, EveryFormTheShortUsageShowsWithUntilTakesIt) {
  WriteFirstExample();
  // The forms that take a GAMEDIR need a game folder with planets and variants below it, so the
  // example is copied in as variant 1 of planet #12.
  const std::string game = dir_ + "!game1/";
  fs::create_directories(game + "#12/Var1");
  fs::copy_file(dir_ + "Tovrask.ini", game + "#12/Var1/Tovrask.ini");
  // The ships table has to name a planet of that game, here 12, and an arrival turn inside the
  // range that --until 5 leaves; turn 3 is.
  WriteBytes(root_ + "ships.csv", "ship,kind,value,planet,turn\nA,COL,1,12,3\n");
  // The forms are read from the usage that the program really prints, so a form added there with
  // [--until N] is tried without a change to this test.
  const std::string usage = Run({"--bogus"}).err;
  // Counts the runs made. Without it, a changed usage layout that matches no line would let the
  // test pass without trying anything.
  int tried = 0;
  for (const std::string& line : SplitAtNewlines(usage)) {
    const std::size_t until = line.find(" [--until N] ");
    const std::size_t start = line.find("tovrask-calc ");
    if (until == std::string::npos || start == std::string::npos) continue;
    // 13 is the length of "tovrask-calc " with its space, so the text kept is what stands between
    // the program's name and " [--until N] ".
    std::string forms = line.substr(start + 13, until - start - 13);  // "--csv|--json"
    const bool gameForm = line.find("GAMEDIR") != std::string::npos;
    const bool table = forms.ends_with(" FILE");  // "--ships FILE": a ships table
    // Cuts the 5 characters of " FILE", so that the option alone remains; the path of the table is
    // added as its argument below.
    if (table) forms.resize(forms.size() - 5);
    for (const std::string& form : Alternatives(forms)) {
      std::vector<std::string> args{form};
      if (table) args.push_back(root_ + "ships.csv");
      // The folder goes last, after the options, and its kind follows the usage line: the game
      // folder for GAMEDIR, the variant's folder otherwise.
      args.insert(args.end(), {"--until", "5", gameForm ? game : dir_});
      // --compare refuses fewer than two folders; the same one twice will do, since the status is
      // all that is checked.
      if (form == "--compare") args.push_back(dir_);
      const Result r = Run(args);
      EXPECT_EQ(r.status, 0) << form << ": " << r.err;
      ++tried;
    }
  }
  EXPECT_GE(tried, 7) << usage;
}

// The inputs are numbers as the run reads them, the texts stay as typed, and
// the schedule comes as orders and faulty lines with their line numbers.
TEST_F(PlanFormsTest, JsonGivesNumbersOrdersAndFaultyLines) {
  // The two settings use exponent spellings on purpose: the output must give 1000 and 0 among the
  // numbers, but "1e3" and "0.0e0" among the texts.
  WriteFirstExample("SIZE=1e3\r\nCAP=0.0e0\r\n");
  WriteBytes(dir_ + "COL_CAP.txt", "ON 5 IND = 3\r\n; a note\r\non $A col 1.5e1\r\n");
  // Ending at turn 1 keeps the text short enough to compare whole. The order for turn 10 is then
  // still listed among the inputs, though no row shown is affected by it.
  const Result json = Run({"--json", "--until", "1", dir_});
  ASSERT_EQ(json.status, 0) << json.err;
  // The production is L of turn 1 alone, 286.76: the 250 of the start turn is shown in its row but
  // not added. What has not happened by turn 1 is null, not left out.
  EXPECT_EQ(json.out,
            "{\n"
            "  \"inputs\": {\n"
            "    \"game\": \"game1\",\n"
            "    \"planet\": 12,\n"
            "    \"name\": \"None\",\n"
            "    \"variant\": 1,\n"
            "    \"turn\": 0,\n"
            "    \"size\": 1000,\n"
            "    \"res\": 10,\n"
            "    \"pop\": 1000,\n"
            "    \"col\": 0,\n"
            "    \"ind\": 0,\n"
            "    \"cap\": 0,\n"
            "    \"terraforming\": false,\n"
            "    \"max_size_planet\": 2500,\n"
            "    \"schedule\": {\n"
            "      \"orders\": [\n"
            "        {\"turn\": 10, \"kind\": \"COL\", \"value\": 15, \"line\": 3}\n"
            "      ],\n"
            "      \"faults\": [\n"
            "        {\"line\": 1, \"text\": \"ON 5 IND = 3\", "
            "\"message\": \"Error. Unknown TypeCargo (COL or CAP)\"}\n"
            "      ]\n"
            "    },\n"
            "    \"texts\": {\n"
            "      \"game\": \"game1\",\n"
            "      \"planet\": \"12\",\n"
            "      \"name\": \"None\",\n"
            "      \"variant\": \"1\",\n"
            "      \"turn\": \"0\",\n"
            "      \"size\": \"1e3\",\n"
            "      \"res\": \"10\",\n"
            "      \"pop\": \"1000\",\n"
            "      \"col\": \"0\",\n"
            "      \"ind\": \"0\",\n"
            "      \"cap\": \"0.0e0\",\n"
            "      \"schedule\": [\n"
            "        \"ON 5 IND = 3\",\n"
            "        \"; a note\",\n"
            "        \"on $A col 1.5e1\"\n"
            "      ]\n"
            "    }\n"
            "  },\n"
            "  \"until\": 1,\n"
            "  \"summary\": {\n"
            "    \"full_build_turn\": null,\n"
            "    \"terraforming_end_turn\": null,\n"
            "    \"terraforming_end\": null,\n"
            "    \"stop\": null,\n"
            "    \"rows\": 2,\n"
            "    \"total_production\": 286.7647058823529,\n"
            "    \"final\": {\"turn\": 1, \"size\": 1000, \"res\": 10, \"pop\": 1000, \"col\": 10, "
            "\"l\": 286.7647058823529, \"ind\": 49.01960784313726, \"cap\": 0, "
            "\"terraforming\": false}\n"
            "  },\n"
            "  \"rows\": [\n"
            "    {\"turn\": 0, \"size\": 1000, \"res\": 10, \"pop\": 1000, \"col\": 0, \"l\": 250, "
            "\"ind\": 0, \"cap\": 0, \"terraforming\": false},\n"
            "    {\"turn\": 1, \"size\": 1000, \"res\": 10, \"pop\": 1000, \"col\": 10, "
            "\"l\": 286.7647058823529, \"ind\": 49.01960784313726, \"cap\": 0, "
            "\"terraforming\": false}\n"
            "  ]\n"
            "}\n");
}

// Turn 1 of the first example leaves IND at 250 / 5.1 = 49.0196...; 950.99 CAP
// lifts it past Pop = 1000 in that turn, 950.98 stops short at 999.9996...
TEST_F(PlanFormsTest, SolveFindsTheOrderThatTheTableConfirms) {
  WriteFirstExample();
  const auto before = Snapshot(dir_);
  // Arrival and goal are both turn 1, the first computed turn, so the cargo has to close the whole
  // gap at once.
  const Result solved = Run({"--solve", "CAP", "--turn", "1", "--by", "1", dir_});
  ASSERT_EQ(solved.status, 0) << solved.err;
  const std::vector<std::string> lines = SplitAtNewlines(solved.out);
  // The order line comes first, followed by the seven lines of the same summary that --summary
  // prints. Indexes are therefore one higher than there.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "ON 1 CAP = 950.99");
  EXPECT_EQ(lines[1], "full_build_turn: 1");
  // The run is built up in its first computed turn, so the total is that single turn's L.
  EXPECT_EQ(lines[6], "total_production: 1000.00");
  EXPECT_EQ(Snapshot(dir_), before);

  // The player adds the order, and the order 0.01 below it, and calculates.
  WriteBytes(dir_ + "COL_CAP.txt", lines[0] + "\r\n");
  // The table's run must agree with the solver's. 49.0196 + 950.99 = 1000.0096, so IND stops at
  // 1000.00 and the 0.0096 left over shows as 0.01 in the last column.
  const std::vector<std::string> table = SplitAtNewlines(Run({dir_}).out);
  EXPECT_EQ(table[10], "   1 1000.00   10.00 1000.00 1000.00    0.01");
  EXPECT_EQ(table[11], std::string(45, '=')) << "fully built in turn 1";
  WriteBytes(dir_ + "COL_CAP.txt", "ON 1 CAP = 950.98\r\n");
  // With 0.01 less, the build slips to turn 2, which shows that 950.99 is the smallest amount in
  // steps of 0.01.
  EXPECT_EQ(SplitAtNewlines(Run({"--summary", dir_}).out)[0], "full_build_turn: 2");
}

// Status 3 is kept for a well-formed question without an answer, apart from 1 for a refused run
// and 2 for wrong usage, so a script can tell them apart.
TEST_F(PlanFormsTest, SolveStatusesAndErrors) {
  WriteBytes(dir_ + "Tovrask.ini", "[CONST]\r\nPOP=0\r\n");  // nothing grows: no CAP builds it up
  // The lower-case kind is accepted as well; a refusal of "cap" would end with status 2 instead.
  const Result unreachable = Run({"--solve", "cap", "--turn", "3", "--by", "300", dir_});
  EXPECT_EQ(unreachable.status, 3);
  EXPECT_EQ(unreachable.out, "");
  EXPECT_EQ(unreachable.err, "tovrask-calc: The goal cannot be reached\n");

  const Result noBestTurn = Run({"--best-turn", "CAP", "--value", "100", dir_});
  EXPECT_EQ(noBestTurn.status, 3);
  EXPECT_EQ(noBestTurn.err, "tovrask-calc: The goal cannot be reached\n");

  // Turn 0 is the start and is given, not computed, so no cargo can arrive in it. The range in the
  // message is that of the default run, 1 to 301.
  const Result beforeStart = Run({"--solve", "COL", "--turn", "0", "--by", "5", dir_});
  EXPECT_EQ(beforeStart.status, 1);
  EXPECT_EQ(beforeStart.out, "");
  EXPECT_EQ(beforeStart.err,
            "tovrask-calc: The arrival turn 0 is not a computed turn of the run (1 to 301)\n");
}

// 2000 CAP makes IND equal Pop in the turn it arrives: the first turn is best.
TEST_F(PlanFormsTest, BestTurnPrintsTheOrderAndItsSummary) {
  WriteFirstExample();
  // IND would reach 49.02 + 2000 in turn 1, well over Pop = 1000, so no later arrival can build
  // the planet up sooner.
  const Result best = Run({"--best-turn", "CAP", "--value", "2000", dir_});
  ASSERT_EQ(best.status, 0) << best.err;
  const std::vector<std::string> lines = SplitAtNewlines(best.out);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "ON 1 CAP = 2000");
  EXPECT_EQ(lines[1], "full_build_turn: 1");
}

// --value reads its number as the schedule reads an order's value; a turn
// whose run overflows with the cargo is passed over, not the end of the search.
TEST_F(PlanFormsTest, BestTurnReadsTheValueAsTheScheduleDoes) {
  WriteFirstExample();
  const Result exponent = Run({"--best-turn", "COL", "--value", "1e5", dir_});
  ASSERT_EQ(exponent.status, 0) << exponent.err;
  // The order repeats the value as typed, 1e5 and not 100000, ready to be put into the schedule.
  EXPECT_EQ(SplitAtNewlines(exponent.out)[0], "ON 11 COL = 1e5");
  // 1E308 still fits in a double, whose largest value is about 1.8E308, so it is accepted as a
  // value although sums with it can overflow.
  const Result huge = Run({"--best-turn", "COL", "--value", "1E308", dir_});
  ASSERT_EQ(huge.status, 0) << huge.err;
  EXPECT_EQ(SplitAtNewlines(huge.out)[0], "ON 11 COL = 1E308");
}

// Covers the three cases of a row: the default common turn, a turn given by --until, and a folder
// that cannot be read.
TEST_F(PlanFormsTest, CompareGivesOneLinePerFolder) {
  WriteFirstExample();
  const std::string second = root_ + "second/";
  fs::create_directory(second);
  WriteBytes(second + "Tovrask.ini",
             "[CONST]\r\nGAME=game1\r\nPLANET=0\r\nPLANET_NAME=Beta\r\nVARIANT=2\r\nPOP=1000\r\n");
  WriteBytes(second + "COL_CAP.txt", "ON 3 CAP = 2000\r\n");
  // The snapshot is of root_, since the second folder lies beside dir_ and not inside it.
  const auto before = Snapshot(root_);

  // The two runs end in turns 11 and 3. Without --until, both productions are counted up to the
  // later end, 11, so that they can be compared.
  const Result r = Run({"--compare", dir_, second});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = SplitAtNewlines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "game\tplanet\tname\tvariant\tfull_build_turn\tstop\ttotal_production\tuntil\tfolder");
  EXPECT_EQ(lines[1], "game1\t12\tNone\t1\t11\tThe End.  CAP=POP\t6739.38\t11\t" + dir_);
  // 286.76 and 328.94 in turns 1 and 2, then 1000 in each turn from 3 to 11.
  EXPECT_EQ(lines[2], "game1\t0\tBeta\t2\t3\tThe End.  CAP=POP\t9615.70\t11\t" + second);

  const Result upTo2 = Run({"--compare", "--until", "2", dir_, second});
  ASSERT_EQ(upTo2.status, 0) << upTo2.err;
  // Only the production stops at the common turn: the full build and stop are the run's own.
  EXPECT_EQ(SplitAtNewlines(upTo2.out)[2],
            "game1\t0\tBeta\t2\t3\tThe End.  CAP=POP\t615.70\t2\t" + second);

  // Given without a final slash on purpose: the message adds one, while the folder column repeats
  // the argument as typed.
  const std::string missing = root_ + "missing";
  const Result withMissing = Run({"--compare", dir_, missing});
  // One bad folder makes the status 1, yet the rows of the others are still printed.
  EXPECT_EQ(withMissing.status, 1);
  const std::vector<std::string> rows = SplitAtNewlines(withMissing.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].substr(0, 9), "game1\t12\t");
  // The four fields from the variant's settings are empty, the error takes the place of the stop
  // text, and "-" stands for the missing numbers. The common turn 11 comes from the folder that
  // could be read.
  EXPECT_EQ(rows[2], "\t\t\t\t-\terror: Cannot open folder " + missing + "/\t-\t11\t" + missing);
  EXPECT_EQ(withMissing.err,
            "tovrask-calc: " + missing + ": Cannot open folder " + missing + "/\n");
  EXPECT_EQ(Snapshot(root_), before) << "a comparison writes nothing";
}

// A folder that holds none of the three files is no saved variant: the
// planner's forms refuse it, as the window refuses to load it, where they once
// ran the defaults as if it were a plan. The table's form and --save keep the
// first start's defaults for an empty program folder. A folder that is not
// there cannot be opened, whatever the form.
TEST_F(PlanFormsTest, AFolderWithoutASavedVariantIsRefusedByEveryPlannersForm) {
  const std::string empty = root_ + "empty/";
  fs::create_directory(empty);
  // A foreign file shows that the refusal depends on the three known files and not on the folder
  // being empty.
  WriteBytes(empty + "notes.txt", "not a variant\r\n");
  WriteFirstExample();
  const std::string missing = root_ + "missing/";
  const std::vector<std::vector<std::string>> forms = {
      {"--csv"},
      {"--json"},
      {"--summary"},
      {"--summary", "--until", "5"},
      {"--solve", "COL", "--turn", "1", "--by", "5"},
      {"--best-turn", "CAP", "--value", "10"},
  };
  const auto before = Snapshot(root_);
  // The arguments are taken by value, because the folder is appended and then replaced in the
  // copy.
  for (std::vector<std::string> args : forms) {
    args.push_back(empty);
    const Result r = Run(args);
    EXPECT_EQ(r.status, 1) << args.front();
    EXPECT_TRUE(r.out.empty()) << args.front() << " printed a plan";
    EXPECT_EQ(r.err, "tovrask-calc: No saved variant in " + empty + "\n") << args.front();
    // Puts the missing folder in place of the empty one. The two must give different messages: one
    // exists without a variant, the other cannot be opened.
    args.back() = missing;
    const Result gone = Run(args);
    EXPECT_EQ(gone.status, 1) << args.front();
    EXPECT_EQ(gone.err, "tovrask-calc: Cannot open folder " + missing + "\n") << args.front();
  }

  const Result compared = Run({"--compare", dir_, empty});
  EXPECT_EQ(compared.status, 1);
  const std::vector<std::string> rows = SplitAtNewlines(compared.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].substr(0, 9), "game1\t12\t");
  EXPECT_EQ(rows[2], "\t\t\t\t-\terror: No saved variant in " + empty + "\t-\t11\t" + empty);
  EXPECT_EQ(compared.err, "tovrask-calc: " + empty + ": No saved variant in " + empty + "\n");
  EXPECT_EQ(Snapshot(root_), before) << "nothing was written";

  // One file of the three is a saved variant: its other lists take their defaults.
  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
    // A new folder for each file, so that no file of an earlier pass helps the next one to be
    // accepted.
    const std::string one = root_ + "one-" + file + "/";
    fs::create_directory(one);
    // An empty file is enough: its presence makes the folder a saved variant, not its contents.
    WriteBytes(one + file, "");
    const Result r = Run({"--summary", one});
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    // With the defaults the run does not stop early: turns 0 to 301 make 302 rows.
    EXPECT_EQ(SplitAtNewlines(r.out)[4], "rows: 302") << file;
  }

  // This has to come before --save, which creates the files and would end the state tested here.
  const Result table = Run({empty});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(SplitAtNewlines(table.out)[1], "Game= EmptyGame  Planet=0  Name=None");
  const Result saved = Run({"--save", empty});
  ASSERT_EQ(saved.status, 0) << saved.err;
  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
    EXPECT_TRUE(fs::exists(empty + file)) << file << ": the first start's save";
  }
  EXPECT_EQ(Run({"--summary", empty}).status, 0) << "now it holds a saved variant";
  // The first element names its type because the compiler cannot deduce one from bare nested
  // braces.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{missing}, {"--save", missing}, {"--compare", dir_, missing}}) {
    const Result gone = Run(args);
    EXPECT_EQ(gone.status, 1) << args.front();
    // A search instead of equality, since --compare puts the folder's name before the message.
    EXPECT_NE(gone.err.find("Cannot open folder " + missing + "\n"), std::string::npos)
        << args.front() << ": " << gone.err;
  }
}

// A folder whose path Windows-1251 cannot hold is refused by every form when
// no private runtime folder can take a link to it, and named as it was given
// (converted to UTF-8 once, never twice).
TEST_F(PlanFormsTest, APathWindows1251CannotHoldIsNamedAsGiven) {
  // The two escaped bytes are the UTF-8 form of é, a letter that Windows-1251 lacks. The y that
  // follows is no hexadecimal digit, so it ends the second escape.
  const std::string odd = root_ + "x\xC3\xA9y";  // "xéy"
  fs::create_directories(odd);
  const std::string message = "The folder's path cannot be held in Windows-1251: " + odd + "/";
  const std::vector<std::vector<std::string>> forms = {
      {odd}, {"--summary", odd}, {"--csv", odd}, {"--compare", odd, odd}};
  const EnvChanges noRuntimeFolder{{"XDG_RUNTIME_DIR", ""}};
  for (const std::vector<std::string>& form : forms) {
    const Result r = Run(form, noRuntimeFolder);
    EXPECT_EQ(r.status, 1) << form.front();
    EXPECT_NE(r.err.find(message), std::string::npos) << form.front() << ": " << r.err;
    // Read as Windows-1251, the bytes C3 A9 are "Г" and "©". Finding those two in UTF-8 would mean
    // that the path had been converted a second time.
    EXPECT_EQ(r.err.find("\xD0\x93\xC2\xA9"), std::string::npos) << r.err;  // "Г©"
  }
  const Result compared = Run({"--compare", odd, odd}, noRuntimeFolder);
  // No folder could be run, so there is no common turn either, and the until column holds "-"
  // where the earlier comparisons had 11.
  EXPECT_EQ(SplitAtNewlines(compared.out)[1], "\t\t\t\t-\terror: " + message + "\t-\t-\t" + odd);
}

// Each usage error says what is wrong, then gives the short usage, and exits with 2.
TEST_F(PlanFormsTest, UsageErrorsHelpAndVersion) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string d = dir_;
  const std::string kUntilForms =
      "'--until' goes only with --csv, --json, --summary, --compare, --game, --game-csv, "
      "--destination, --allocate or --ships";
  // The cases cover the number of folders, options that exclude or need one another, repeated
  // options, and bad values. A number with a tail, such as 50x, is refused whole, and one outside
  // 32 bits gets its own message with the range.
  const Case wrong[] = {
      {{"--csv"}, "'--csv' needs one folder, not 0"},
      {{"--csv", "--json", d}, "'--json' cannot be used with '--csv'"},
      {{"--summary", d, d}, "'--summary' needs one folder, not 2"},
      {{"--until", "5", d}, kUntilForms},
      {{"--solve", "COL", "--turn", "1", "--by", "2", "--until", "5", d}, kUntilForms},
      {{"--summary", "--until", "five", d}, "'--until' needs a whole number, not 'five'"},
      {{"--summary", "--until", "50x", d}, "'--until' needs a whole number, not '50x'"},
      {{"--solve", "COL", "--turn", "42abc", "--by", "50", d},
       "'--turn' needs a whole number, not '42abc'"},
      {{"--summary", "--until", "5", "--until", "6", d}, "'--until' is given twice"},
      {{"--summary", "--summary", d}, "'--summary' is given twice"},
      {{"--summary", "--until", "99999999999", d},
       "'--until' needs a whole number from -2147483648 to 2147483647, not '99999999999'"},
      {{"--summary", "--until"}, "'--until' needs an argument"},
      {{"--solve", "COL", d}, "'--solve' needs '--turn T'"},
      {{"--solve", "COL", "--turn", "1", d}, "'--solve' needs '--by N'"},
      {{"--solve", "IND", "--turn", "1", "--by", "2", d}, "'--solve' needs COL or CAP, not 'IND'"},
      {{"--turn", "1", "--by", "2", d},
       "'--turn' goes only with --solve, --destination, --allocate or --import"},
      {{"--by", "2", "--summary", d}, "'--by' goes only with --solve"},
      {{"--best-turn", "COL", d}, "'--best-turn' needs '--value V'"},
      {{"--best-turn", "COL", "--value", "1,5", d},
       "'--value' needs a number as the schedule writes it, not '1,5'"},
      {{"--best-turn", "COL", "--value", "1E400", d},
       "'--value' needs a number that a double can hold, not '1E400'"},
      {{"--solve", "COL", "--turn", "1", "--by", "2", "--value", "3", d},
       "'--value' goes only with --best-turn, --destination or --allocate"},
      {{"--compare", d}, "'--compare' needs two folders or more, not 1"},
      {{"--save", "--summary", d}, "'--save' cannot be used with '--summary'"},
      {{"--report", "--csv", d}, "'--report' cannot be used with '--csv'"},
      {{"--csv=1", d}, "'--csv' takes no argument"},
      {{"--save=1", d}, "'--save' takes no argument"},
      {{"--bogus", d}, "unknown option '--bogus'"},
      {{"--bogus=3", d}, "unknown option '--bogus'"},
  };
  for (const Case& c : wrong) {
    const Result r = Run(c.args);
    std::string shown;
    // Joins the arguments into one text, so that a failure shows which case it belongs to.
    for (const std::string& arg : c.args) shown += arg + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    // Takes the first line with its newline. Without any newline, npos + 1 wraps to 0 and the text
    // is empty, so the check fails cleanly instead of throwing.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "tovrask-calc: " + c.message + "\n") << shown;
    // The rest must be the short usage exactly, with nothing between or after.
    EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), kShortUsage) << shown;
  }
  // Help that was asked for goes to standard output with status 0, whereas the usage after an
  // error goes to standard error.
  const Result h = Run({"-h"});
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.out, Run({"--help"}).out);
  for (const char* form :
       {"--csv [--until N] DIR", "--json [--until N] DIR", "--summary [--until N] DIR",
        "--solve COL|CAP --turn T --by N DIR", "--best-turn COL|CAP --value V DIR",
        "--compare [--until N] DIR DIR..."}) {
    // The newline at the end makes the form match up to the end of its line, so an extra argument
    // in the help would be noticed.
    EXPECT_NE(h.out.find(std::string("tovrask-calc ") + form + "\n"), std::string::npos) << form;
  }
  const Result version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tovrask-calc: Tovrask.exe 1.02 (11.08.2001)\n");
}

}  // namespace
