// The ships table's reader: the same ships from every delimiter and encoding,
// each fault of the table and each fault against the game named by its line
// and column.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/ship_table.h"
#include "tests/engine/table_cases.h"
#include "text/errors.h"

namespace {

using tovrask::testing::kFirCp1251;
using tovrask::testing::kFirUtf8;
using tovrask::testing::TableCase;

using tovrask::CargoAmount;
using tovrask::CargoAmountText;
using tovrask::CargoKind;
using tovrask::GamePlanet;
using tovrask::GameTurns;
using tovrask::PlanetTableError;
using tovrask::ReadShipTable;
using tovrask::Ship;
using tovrask::ShipsOfGame;
using tovrask::ShipTable;

// Amounts are compared by their text, so that "40" and "40.0" need not be held alike inside. The
// cast would turn negative units into a huge number, so this suits only amounts of 0 or more.
std::string Text(const CargoAmount& amount) {
  return CargoAmountText(static_cast<std::uint64_t>(amount.units), amount.decimals);
}

// Argo: COL 40 in steps of 1 to #12 in turn 32 and Alpha in 34; the fir: CAP
// 2.5 in steps of 0.5 to 12 in turn 33.
std::vector<TableCase> SameTableCases() {
  // Each table gives three rows for two ships, with Argo's rows on either side of the other
  // ship's. The value and step of a ship are written in different ways, such as 40 and 40.0 or an
  // empty step and 1, and must count as equal, or the reader would report a conflict between the
  // rows.
  return {
      {.label = "tabs, LF, an empty step and a step of 1, kinds in any case",
       .bytes = "ship\tkind\tvalue\tstep\tplanet\tturn\n"
                "Argo\tCOL\t40\t\t#12\t32\n" +
                kFirUtf8 + "\tcap\t2.5\t0.5\t12\t33\n" + "Argo\tCol\t40.0\t1\tAlpha\t34\n",
       .delimiter = '\t',
       .utf8 = true},
      {.label = "semicolons, decimal commas, CR LF, UTF-8 with a byte order mark, any order",
       .bytes = "\xEF\xBB\xBFTurn;Planet;SHIP;Kind;Value;Step\r\n"
                "32;#12;Argo;COL;40;1\r\n"
                "+33;12;" +
                kFirUtf8 + ";CAP;2,5;0,50\r\n" + "34;Alpha;Argo;COL;40;\r\n",
       .delimiter = ';',
       .utf8 = true},
      {.label = "commas, quotes, Windows-1251, CR alone, an empty line, a column more",
       .bytes = "ship,kind,value,step,planet,turn,note\r\r"
                "\"Argo\",COL,\"40\",,\"#12\",32,\"a, b\"\r " +
                kFirCp1251 + " ,CAP,2.5,0.5,12,33,\"two\r\nlines\"\r" + "Argo,COL,40,1,Alpha,34\r",
       .delimiter = ',',
       .utf8 = false},
  };
}

TEST(ShipTableTest, EveryDelimiterAndEncodingGivesTheSameShips) {
  for (const TableCase& c : SameTableCases()) {
    SCOPED_TRACE(c.label);
    const ShipTable table = ReadShipTable(c.bytes);
    EXPECT_EQ(table.delimiter, c.delimiter);
    EXPECT_EQ(table.utf8, c.utf8);
    // Rows with the same name are one ship, so three rows give two ships, in the order in which
    // their names first appear. An ASSERT, since both are indexed below.
    ASSERT_EQ(table.ships.size(), 2u);
    EXPECT_EQ(table.ships[0].name, "Argo");
    EXPECT_EQ(table.ships[0].kind, CargoKind::COL);
    EXPECT_EQ(Text(table.ships[0].value), "40");
    // Argo's step is empty in at least one row of each table; an empty step means 1.
    EXPECT_EQ(Text(table.ships[0].step), "1");
    EXPECT_EQ(table.ships[1].name, kFirCp1251);
    EXPECT_EQ(table.ships[1].kind, CargoKind::CAP);
    EXPECT_EQ(Text(table.ships[1].value), "2.5");
    EXPECT_EQ(Text(table.ships[1].step), "0.5");
    ASSERT_EQ(table.rows.size(), 3u);
    const std::size_t firstLine = c.delimiter == ',' ? 3 : 2;  // the empty line
    const std::size_t lines[] = {firstLine, firstLine + 1,
                                 firstLine + (c.delimiter == ',' ? 3 : 2)};
    // Each row refers to its ship by the index in table.ships; the third row leads back to Argo at
    // 0.
    const std::size_t ships[] = {0, 1, 0};
    // The reader keeps the planet as it was written: "#12" and "12" stay different texts here, and
    // only ShipsOfGame, which has the planets, matches them to one.
    const char* planets[] = {"#12", "12", "Alpha"};
    const std::int32_t turns[] = {32, 33, 34};
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(table.rows[k].line, lines[k]) << k;
      EXPECT_EQ(table.rows[k].ship, ships[k]) << k;
      EXPECT_EQ(table.rows[k].planet, planets[k]) << k;
      EXPECT_EQ(table.rows[k].turn, turns[k]) << k;
    }
    // A ship keeps the line of its first row; Argo's later row does not change it.
    EXPECT_EQ(table.ships[0].line, lines[0]);
    EXPECT_EQ(table.ships[1].line, lines[1]);
  }
}

TEST(ShipTableTest, WithoutAStepColumnEveryShipStepsBy1) {
  const ShipTable table =
      ReadShipTable("ship;kind;value;planet;turn\nA;COL;3;#1;5\nB;CAP;3,0;#1;5\n");
  ASSERT_EQ(table.ships.size(), 2u);
  EXPECT_EQ(Text(table.ships[0].step), "1");
  // The value "3,0" has a decimal place, yet the step is still 1 and 3.0 is a multiple of it, so
  // the row is no fault.
  EXPECT_EQ(Text(table.ships[1].step), "1");
}

// The table's bytes, the line that the error must carry and its exact message, given in this order
// by the cases below. Both tests of faults use it.
struct FaultCase {
  std::string bytes;
  std::size_t line;
  std::string message;
};

constexpr const char* kHeader = "ship,kind,value,step,planet,turn\n";

std::string Headed(const std::string& rows) {
  return kHeader + rows;
}

TEST(ShipTableTest, EveryFaultOfTheTableNamesItsLineAndColumn) {
  // When rows of one ship disagree, the message names the line of the ship's first row, even with
  // another ship's row between them. A value of 45 is no multiple of 10, and 10001 in steps of 1
  // is one step over the limit of 10000. In the case with seven fields, the first row passes
  // because its extra field is empty; the second fails because the unquoted 2,5 splits in two and
  // pushes the turn beyond the header. Names and cells are quoted in Windows-1251 even when the
  // table was UTF-8.
  const std::vector<FaultCase> cases = {
      {"kind,value,planet,turn\nCOL,1,#1,5\n", 1, "line 1: the table has no column ship"},
      {"ship,value,planet,turn\nA,1,#1,5\n", 1, "line 1: the table has no column kind"},
      {"ship,kind,planet,turn\nA,COL,#1,5\n", 1, "line 1: the table has no column value"},
      {"ship,kind,value,turn\nA,COL,1,5\n", 1, "line 1: the table has no column planet"},
      {"ship,kind,value,planet\nA,COL,1,#1\n", 1, "line 1: the table has no column turn"},
      {"\n\nship,kind,value,planet,turn,Ship\n", 3, "line 3, column ship: the column stands twice"},
      {"", 1, "line 1: the table has no header line"},
      {kHeader, 1, "line 1: the table holds no ship below its header"},
      {Headed(",COL,1,,#1,5\n"), 2, "line 2, column ship: no value"},
      {Headed("A,,1,,#1,5\n"), 2, "line 2, column kind: no value"},
      {Headed("A,COLX,1,,#1,5\n"), 2, "line 2, column kind: 'COLX' is not COL or CAP"},
      {Headed("A,COL,,,#1,5\n"), 2, "line 2, column value: no value"},
      {Headed("A,COL,4e1,,#1,5\n"), 2, "line 2, column value: '4e1' is not a value of cargo"},
      {Headed("A,COL,-4,,#1,5\n"), 2, "line 2, column value: '-4' is not a value of cargo"},
      {Headed("A,COL,\"4,5\",,#1,5\n"), 2, "line 2, column value: '4,5' is not a value of cargo"},
      {Headed("A,COL,4,-1,#1,5\n"), 2, "line 2, column step: The step must be greater than 0"},
      {Headed("A,COL,4,0,#1,5\n"), 2, "line 2, column step: The step must be greater than 0"},
      {Headed("A,COL,4,x,#1,5\n"), 2, "line 2, column step: 'x' is not a value of cargo"},
      {Headed("A,COL,45,10,#1,5\n"), 2,
       "line 2, column value: The value 45 is not a multiple of the step 10"},
      {Headed("A,COL,10001,,#1,5\n"), 2,
       "line 2, column value: The value holds more than 10000 steps"},
      {Headed("A,COL,1,,,5\n"), 2, "line 2, column planet: no value"},
      {Headed("A,COL,1,,#1,\n"), 2, "line 2, column turn: no value"},
      {Headed("A,COL,1,,#1,x\n"), 2, "line 2, column turn: 'x' is not a turn number"},
      {Headed("A,COL,1,,#1,5.0\n"), 2, "line 2, column turn: '5.0' is not a turn number"},
      {Headed("A,COL,1,,#1,+-5\n"), 2, "line 2, column turn: '+-5' is not a turn number"},
      {Headed("A,COL,1,,#1,-+5\n"), 2, "line 2, column turn: '-+5' is not a turn number"},
      {Headed("A,COL,1,,#1,+\n"), 2, "line 2, column turn: '+' is not a turn number"},
      {Headed("A,COL,2,,#1,5,\nA,COL,2,5,,#1,5\n"), 3,
       "line 3: the row has 7 fields, the header 6"},
      {Headed("A,COL,1,,#1,5\nB,COL,1,,\"#1,5\n"), 3, "line 3: a quoted field is not closed"},
      {Headed("A,COL,40,,#1,5\nB,CAP,1,,#1,5\nA,CAP,40,,#2,5\n"), 4,
       "line 4, column kind: the ship 'A' has COL on line 2, CAP here"},
      {Headed("A,COL,40,,#1,5\nA,COL,41,,#2,5\n"), 3,
       "line 3, column value: the ship 'A' has 40 on line 2, 41 here"},
      {Headed("A,COL,40,,#1,5\nA,COL,40,2,#2,5\n"), 3,
       "line 3, column step: the ship 'A' has 1 on line 2, 2 here"},
      {"ship\tkind\tvalue\tplanet\tturn\n" + kFirUtf8 + "\tCOL\t2,0\t#1\t5\n" + kFirUtf8 +
           "\tCAP\t2,0\t#2\t5\n",
       3, "line 3, column kind: the ship '" + kFirCp1251 + "' has COL on line 2, CAP here"},
      {Headed("A,COL,1,,#1,5\n" + kFirUtf8 + ",COL,1,,#1,5\n" + "A," + kFirUtf8 + ",1,,#1,5\n"), 4,
       "line 4, column kind: '" + kFirCp1251 + "' is not COL or CAP"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    try {
      ReadShipTable(c.bytes);
      // A table read without an error is a failure of this case only; the loop goes on to the
      // next.
      ADD_FAILURE() << "no fault";
    } catch (const PlanetTableError& error) {
      EXPECT_EQ(error.what(), c.message);
      EXPECT_EQ(error.line(), c.line);
    }
  }
}

// #3, #12, Alpha and the fir, the game's turns 30..60.
std::vector<GamePlanet> Planets() {
  std::vector<GamePlanet> planets;
  // The order matters: a planet's place in this list is its index in Ship::arrival, so #3 is 0,
  // #12 is 1, Alpha is 2 and the fir is 3.
  for (const std::string& folder :
       {std::string("#3"), std::string("#12"), std::string("Alpha"), kFirCp1251}) {
    // Only the folder is set, since the rows of a ships table are matched to planets by it.
    GamePlanet planet;
    planet.folder = folder;
    planets.push_back(planet);
  }
  return planets;
}

// A ship may arrive in turns 31 to 60; turn 30, the first number here, is already refused.
constexpr GameTurns kTurns{30, 60};

TEST(ShipTableTest, APlanetIsItsFolderOrItsNumberAndEachShipArrivesWhereItsRowsSay) {
  // The planets are named in each accepted way: by number without the sign (3, and 012 for #12),
  // by folder, and by a UTF-8 name that must match a folder held in Windows-1251. Turn 60 is the
  // last one allowed.
  const ShipTable table = ReadShipTable(
      "ship\tkind\tvalue\tstep\tplanet\tturn\n"
      "A\tCOL\t10\t5\t3\t31\n"
      "B\tCAP\t4\t\t012\t60\n"
      "A\tCOL\t10\t5\t" +
      kFirUtf8 +
      "\t40\n"
      "B\tCAP\t4\t\tAlpha\t45\n"
      "A\tCOL\t10\t5\t#12\t33\n");
  const std::vector<Ship> ships = ShipsOfGame(table, Planets(), kTurns);
  ASSERT_EQ(ships.size(), 2u);
  using Arrivals = std::vector<std::optional<std::int32_t>>;
  EXPECT_EQ(ships[0].kind, CargoKind::COL);
  EXPECT_EQ(Text(ships[0].value), "10");
  EXPECT_EQ(Text(ships[0].step), "5");
  // Arrivals follow the order of the game's planets, not that of the rows. Ship A's rows name #3,
  // the fir and #12 with turns 31, 40 and 33, which gives 31, 33, none for Alpha, and 40.
  EXPECT_EQ(ships[0].arrival, (Arrivals{31, 33, std::nullopt, 40}));
  EXPECT_EQ(ships[1].kind, CargoKind::CAP);
  EXPECT_EQ(Text(ships[1].value), "4");
  EXPECT_EQ(Text(ships[1].step), "1");
  EXPECT_EQ(ships[1].arrival, (Arrivals{std::nullopt, 60, 45, std::nullopt}));
}

// The message that the game's own check of the ships gives them.
std::string ShipStepsMessage(const std::vector<Ship>& ships) {
  try {
    // Called only for the error it may throw; the result is not needed.
    tovrask::ShipStepsOf(ships, kTurns);
  } catch (const tovrask::TovraskError& error) {
    return error.what();
  }
  // A marker for the caller, which must check for it before using the text as an expected message.
  return "no fault";
}

Ship ShipOf(std::int64_t value) {
  // Whole units in steps of 1, so a value of 99 gives the 100 amounts from 0 to 99. The four
  // arrivals match the four planets: turn 31 at the first, none at the others.
  return {CargoKind::COL, {value, 0}, {1, 0}, {31, std::nullopt, std::nullopt, std::nullopt}};
}

TEST(ShipTableTest, EveryFaultAgainstTheGameNamesItsLineAndColumn) {
  // 100 times 100 amounts are as many vectors as may be; a third ship of two
  // amounts, whose first row is line 4, takes them over.
  const std::string vectors = ShipStepsMessage({ShipOf(99), ShipOf(99), ShipOf(1)});
  // Without an error the text would be the marker "no fault" and the last case below would expect
  // a meaningless message, so the test stops here.
  ASSERT_NE(vectors, "no fault");
  const std::vector<FaultCase> cases = {
      {Headed("A,COL,1,,#3,31\nA,COL,1,,Zeta,31\n"), 3,
       "line 3, column planet: the game holds no planet 'Zeta'"},
      {Headed("A,COL,1,,alpha,31\n"), 2, "line 2, column planet: the game holds no planet 'alpha'"},
      {Headed("A,COL,1,,#5,31\n"), 2, "line 2, column planet: the game holds no planet '#5'"},
      {Headed("A,COL,1,,5,31\n"), 2, "line 2, column planet: the game holds no planet '5'"},
      {Headed("A,COL,1,,#012,31\n"), 2, "line 2, column planet: the game holds no planet '#012'"},
      {Headed("A,COL,1,,\"\xD0\x81\",31\n"), 2,
       "line 2, column planet: the game holds no planet '\xA8'"},
      {Headed("A,COL,1,,12,31\nB,COL,1,,12,31\nA,COL,1,,#12,32\n"), 4,
       "line 4, column planet: the ship 'A' reaches the planet #12 twice (lines 2 and 4)"},
      {Headed("A,COL,1,,#3,31\nA,COL,1,,#12,30\n"), 3,
       "line 3, column turn: The arrival turn 30 is not one of the game's turns 31 to 60"},
      {Headed("A,COL,1,,#3,61\n"), 2,
       "line 2, column turn: The arrival turn 61 is not one of the game's turns 31 to 60"},
      {Headed("A,COL,1,,Zeta,61\n"), 2, "line 2, column planet: the game holds no planet 'Zeta'"},
      {Headed("A,COL,99,,#3,31\nB,COL,99,,#3,31\nA,COL,99,,#12,31\nC,COL,1,,#3,31\n"), 5,
       "line 5, column ship: " + vectors},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Read outside the try, because these tables are sound in themselves: an error thrown here
    // fails the test and cannot be taken for the expected fault of ShipsOfGame.
    const ShipTable table = ReadShipTable(c.bytes);
    try {
      ShipsOfGame(table, Planets(), kTurns);
      ADD_FAILURE() << "no fault";
    } catch (const PlanetTableError& error) {
      EXPECT_EQ(error.what(), c.message);
      EXPECT_EQ(error.line(), c.line);
    }
  }
}

// As many vectors as may be are no fault, and a ship of one amount adds none.
TEST(ShipTableTest, AsManyVectorsAsMayBeAreNoFault) {
  // The values 99, 99 and 0 in steps of 1 give 100, 100 and 1 amounts, and 100 * 100 * 1 is
  // exactly the 10000 allowed. A value of 1 for ship C would double it to 20000.
  const ShipTable table =
      ReadShipTable(Headed("A,COL,99,,#3,31\nB,CAP,99,,#3,31\nC,COL,0,,#12,40\n"));
  EXPECT_EQ(ShipsOfGame(table, Planets(), kTurns).size(), 3u);
}

}  // namespace
