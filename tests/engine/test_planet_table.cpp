// The planets table's reader: the same planets from every delimiter, encoding
// and line end a spreadsheet writes, and each fault named by its line and column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/planet_table.h"
#include "tests/engine/table_cases.h"

namespace {

using tovrask::testing::kFirCp1251;
using tovrask::testing::kFirUtf8;
using tovrask::testing::TableCase;

using tovrask::PlanetTable;
using tovrask::PlanetTableError;
using tovrask::PlanetTableRow;
using tovrask::ReadPlanetTable;

// Two planets, the second named in Cyrillic, Res 2.5 and Pop 1.5E3.
std::vector<TableCase> SameTableCases() {
  // Each table writes the same two rows differently, so one set of expectations serves them all.
  // Spaces around an unquoted cell are dropped, an unknown column such as note is passed over, and
  // a doubled quote does not end a quoted cell. In the last table the header has nine fields, the
  // last one empty; the row of nine empty cells gives no planet, and the last row may stop after
  // eight.
  return {
      {.label = "tabs, LF",
       .bytes = "planet\tname\tsize\tres\tpop\tcol\tind\tcap\n"
                "5\tAlpha\t1000\t10\t100\t5\t50\t3\n"
                "12\t" +
                kFirUtf8 + "\t800\t2.5\t1.5E3\t0\t10\t0\n",
       .delimiter = '\t',
       .utf8 = true},
      {.label = "semicolons, decimal commas, CR LF, UTF-8 with a byte order mark",
       .bytes = "\xEF\xBB\xBFPLANET;Name;Size;Res;Pop;COL;IND;CAP\r\n"
                "5;Alpha;1000;10;100;5;50;3\r\n"
                "12;" +
                kFirUtf8 + ";800;2,5;1,5E3;0;10;0\r\n",
       .delimiter = ';',
       .utf8 = true},
      {.label = "commas, quotes, Windows-1251, CR alone, an empty line, any column order",
       .bytes = "cap,ind,col,pop,res,size,name,planet,note\r\r"
                "3,50,5,100,10,1000,\"Alpha\",5,\"a, b\"\r"
                "0 , 10 ,0,1.5E3,\"2.5\",800, " +
                kFirCp1251 + " ,12,\"say \"\"hi\"\"\"\r",
       .delimiter = ',',
       .utf8 = false},
      {.label = "tabs copied from a spreadsheet: no last line end, empty cells after",
       .bytes = "planet\tname\tsize\tres\tpop\tcol\tind\tcap\t\n"
                "5\tAlpha\t1000\t10\t100\t5\t50\t3\t\n"
                "\t\t\t\t\t\t\t\t\n"
                "12\t" +
                kFirUtf8 + "\t800\t2,5\t1,5E3\t0\t10\t0",
       .delimiter = '\t',
       .utf8 = true},
  };
}

TEST(PlanetTableTest, EveryDelimiterEncodingAndLineEndGivesTheSamePlanets) {
  for (const TableCase& c : SameTableCases()) {
    SCOPED_TRACE(c.label);
    const PlanetTable table = ReadPlanetTable(c.bytes);
    // Only the bytes are passed in, so the delimiter and the encoding compared here are what the
    // reader worked out from them.
    EXPECT_EQ(table.delimiter, c.delimiter);
    EXPECT_EQ(table.utf8, c.utf8);
    // None of these headers has a turn column; the flag tells that apart from a turn column whose
    // cells are empty.
    EXPECT_FALSE(table.turnColumn);
    // An ASSERT, since the lines below index both rows. A size of 2 also shows that empty lines
    // and rows of empty cells are skipped.
    ASSERT_EQ(table.rows.size(), 2u);
    const PlanetTableRow& alpha = table.rows[0];
    EXPECT_EQ(alpha.planet, 5);
    EXPECT_EQ(alpha.name, "Alpha");
    // The values stand in the fixed order size, res, pop, col, ind, cap, whatever the order of the
    // columns: the comma table gives them backwards from cap to size.
    EXPECT_EQ(alpha.values, (std::array<double, 6>{1000, 10, 100, 5, 50, 3}));
    const PlanetTableRow& fir = table.rows[1];
    EXPECT_EQ(fir.planet, 12);
    // Names come out in Windows-1251 whichever encoding the table had, so a UTF-8 table gives the
    // same bytes as a Windows-1251 one.
    EXPECT_EQ(fir.name, kFirCp1251);
    // The texts are the cells without their outer spaces and with a decimal comma turned into a
    // point: "2,5" becomes "2.5". The exponent stays as written, "1.5E3", and only the value
    // beside it is worked out to 1500.
    EXPECT_EQ(fir.texts, (std::array<std::string, 6>{"800", "2.5", "1.5E3", "0", "10", "0"}));
    EXPECT_EQ(fir.values, (std::array<double, 6>{800, 2.5, 1500, 0, 10, 0}));
    // The three are optionals, so this asks whether a value is present, not whether it is zero or
    // false; a turn of 0 would fail here.
    EXPECT_FALSE(fir.turn || fir.terraforming || fir.variant);
  }
}

// A quoted field that holds line ends (a note) moves the next rows' lines on.
TEST(PlanetTableTest, TurnTerraformingAndVariantColumnsAndTheRowsLines) {
  // Unlike the tables above, this one has no planet column: a name alone is enough to identify a
  // row.
  const PlanetTable table = ReadPlanetTable(
      "name,size,res,pop,col,ind,cap,turn,terraforming,variant,note\n"
      "Beta,1,1,1,1,1,1,+40,No,7,\"two\r\nlines\"\n"
      "\n"
      "Gamma,1,1,1,1,1,1,-3,YES,,\n"
      "Delta,1,1,1,1,1,1,,,0\n");
  EXPECT_TRUE(table.turnColumn);
  ASSERT_EQ(table.rows.size(), 3u);
  const PlanetTableRow& beta = table.rows[0];
  EXPECT_EQ(beta.line, 2u);
  // Without a planet column the number is 0, which stands for no number given.
  EXPECT_EQ(beta.planet, 0);
  EXPECT_EQ(beta.turn, 40);
  // An empty optional does not equal false, so this demands that the cell "No" was read as a
  // value.
  EXPECT_EQ(beta.terraforming, false);
  EXPECT_EQ(beta.variant, 7);
  const PlanetTableRow& gamma = table.rows[1];
  EXPECT_EQ(gamma.line, 5u);
  EXPECT_EQ(gamma.turn, -3);
  EXPECT_EQ(gamma.terraforming, true);
  EXPECT_EQ(gamma.variant, std::nullopt);
  const PlanetTableRow& delta = table.rows[2];
  EXPECT_EQ(delta.line, 6u);
  // Delta's row has ten fields under eleven columns: its turn and terraforming cells are empty and
  // its note is absent. Empty optional cells are no fault.
  EXPECT_EQ(delta.turn, std::nullopt);
  EXPECT_EQ(delta.terraforming, std::nullopt);
  // A variant of 0 is a value of its own, distinct from Gamma's empty cell.
  EXPECT_EQ(delta.variant, 0);
}

// A table that must be refused, the line that the error must carry, and its whole message, which
// is compared word for word.
struct FaultCase {
  std::string bytes;
  std::size_t line;
  std::string message;
};

constexpr const char* kHeader = "planet,name,size,res,pop,col,ind,cap,turn,terraforming,variant\n";

TEST(PlanetTableTest, EveryFaultNamesItsLineAndColumn) {
  // A faultless row put before a faulty one, which moves the expected line from 2 to 3 and shows
  // that the line is counted, not fixed.
  const std::string ok = "1,A,1,1,1,1,1,1,1,0,1\n";
  // Several cases mark limits of what is accepted elsewhere. An exponent needs a capital E, so
  // "1e3" is refused where "1.5E3" is read. A decimal comma is refused when the delimiter is a
  // comma, even inside quotes. The turn 2147483648 is one more than a signed 32-bit number holds.
  // A planet number of 0 counts as none, so it needs a name beside it. An unclosed quote is
  // reported at the line where it opens, here 4 after the header, a row and an empty line.
  const std::vector<FaultCase> cases = {
      {.bytes = "", .line = 1, .message = "line 1: the table has no header line"},
      {.bytes = "\n\r\n", .line = 1, .message = "line 1: the table has no header line"},
      {.bytes = "\nplanet,size,res,pop,col,ind\n1,1,1,1,1,1\n",
       .line = 2,
       .message = "line 2: the table has no column cap"},
      {.bytes = "size,res,pop,col,ind,cap\n1,1,1,1,1,1\n",
       .line = 1,
       .message = "line 1: the table has no column planet or name"},
      {.bytes = "planet,size,res,POP,col,ind,cap,pop\n",
       .line = 1,
       .message = "line 1, column pop: the column stands twice"},
      {.bytes = kHeader,
       .line = 1,
       .message = "line 1: the table holds no planet below its header"},
      {.bytes = std::string(kHeader) + ok + "2,B,1,1,abc,1,1,1,1,0,1\n",
       .line = 3,
       .message = "line 3, column pop: 'abc' is not a number"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1,1,1,,1,0,1\n",
       .line = 2,
       .message = "line 2, column cap: no value"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1,1\n",
       .line = 2,
       .message = "line 2, column ind: no value"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1,1,1,1,1,0,1,,x\n",
       .line = 2,
       .message = "line 2: the row has 13 fields, the header 11"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1e3,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2, column pop: '1e3' is not a number"},
      {.bytes = std::string(kHeader) + "2,B,1,1,.,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2, column pop: '.' is not a number"},
      {.bytes = std::string(kHeader) + "2,B,1,\"2,5\",1,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2, column res: '2,5' is not a number"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1E999,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2, column pop: '1E999' is too large for a number"},
      {.bytes = std::string(kHeader) + "-2,B,1,1,1,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2, column planet: '-2' is not a planet number (0 or more)"},
      {.bytes = std::string(kHeader) + "x,B,1,1,1,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2, column planet: 'x' is not a planet number (0 or more)"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1,1,1,1,2147483648,0,1\n",
       .line = 2,
       .message = "line 2, column turn: '2147483648' is not a turn number"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1,1,1,1,1.5,0,1\n",
       .line = 2,
       .message = "line 2, column turn: '1.5' is not a turn number"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1,1,1,1,+-3,0,1\n",
       .line = 2,
       .message = "line 2, column turn: '+-3' is not a turn number"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1,1,1,1,1,2,1\n",
       .line = 2,
       .message = "line 2, column terraforming: '2' is not 0, 1, yes or no"},
      {.bytes = std::string(kHeader) + "2,B,1,1,1,1,1,1,1,0,-1\n",
       .line = 2,
       .message = "line 2, column variant: '-1' is not a variant number (0 or more)"},
      {.bytes = std::string(kHeader) + "0,,1,1,1,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2: the row gives no planet number and no name"},
      {.bytes = std::string(kHeader) + ",,1,1,1,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2: the row gives no planet number and no name"},
      {.bytes = std::string(kHeader) + "0,\"a\tb\",1,1,1,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2, column name: 'a\tb' holds a control character"},
      {.bytes = std::string(kHeader) + "0,\xE6\x97\xA5,1,1,1,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2, column name: '?' holds a character that Windows-1251 cannot hold"},
      {.bytes = std::string(kHeader) + ok + "\n\"3,C,1,1,1,1,1,1,1,0,1\n",
       .line = 4,
       .message = "line 4: a quoted field is not closed"},
      {.bytes = std::string(kHeader) + "3,\"C\"x,1,1,1,1,1,1,1,0,1\n",
       .line = 2,
       .message = "line 2: a field goes on after its closing quote"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    try {
      ReadPlanetTable(c.bytes);
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "read without a fault";
    } catch (const PlanetTableError& error) {
      EXPECT_EQ(error.what(), c.message);
      // The line is also kept as a number, apart from the message, and the two have to agree.
      EXPECT_EQ(error.line(), c.line);
    }
  }
}

// Invalid UTF-8 is Windows-1251, whose every byte is a character; UTF-8 that
// names a character of the code page reads as that character.
TEST(PlanetTableTest, TheEncodingIsUtf8OnlyWhenTheBytesAreValidUtf8) {
  const struct {
    std::string name;
    std::string read;
  } cases[] = {
      {.name = kFirUtf8, .read = kFirCp1251},            // the code page's letters in UTF-8
      {.name = kFirCp1251, .read = kFirCp1251},          // and in its own bytes
      {.name = "\xC0\x80", .read = "\xC0\x80"},          // an overlong NUL is no UTF-8
      {.name = "\xE0\x80\xAF", .read = "\xE0\x80\xAF"},  // nor an overlong slash
      {.name = "\xED\xA0\x80", .read = "\xED\xA0\x80"},  // nor is a surrogate
      {.name = "\xE2\x84\x96", .read = "\xB9"},          // the numero sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rest of the table is ASCII, which is the same in both encodings, so the bytes of the
    // name alone decide which one is taken.
    const PlanetTable table =
        ReadPlanetTable("name,size,res,pop,col,ind,cap\n" + c.name + ",1,1,1,1,1,1\n");
    // Names that are not valid UTF-8 keep their bytes unchanged, while the three bytes of the
    // numero sign become the single byte B9. With no row, at() throws and the test fails instead
    // of reading past the end.
    EXPECT_EQ(table.rows.at(0).name, c.read);
  }
}

}  // namespace
