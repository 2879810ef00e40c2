// The game's ships in "Game.ini": the bytes written, the choices kept beside
// them both ways, every planet folder's name kept, a damaged section read as
// far as it goes, and the typed texts read with the core's own readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/game_folder.h"
#include "storage/game_ships.h"
#include "storage/ini.h"
#include "storage/textfile.h"
#include "tests/common/error_of.h"
#include "tests/common/test_files.h"
#include "text/errors.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

class GameShipsTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(game_); }
  std::string Ini() const { return ReadBytes(game_ + kGameFileName); }

  testing::TempFolder temp_{"tovrask-ships"};
  const std::string game_ = temp_.path() + "!g/";
};

std::vector<ShipPlan> TwoShips() {
  return {{CargoKind::COL, "40", "1", {{"#1", "7"}, {"#12", "9"}}},
          {CargoKind::CAP, "20.5", "0.5", {{"#12", "8"}, {"Alpha_C", "10"}}}};
}

TEST_F(GameShipsTest, TheShipsAreWrittenWholeInTheirOwnSectionAndReadBack) {
  SaveShipPlans(game_, TwoShips());
  EXPECT_EQ(Ini(),
            "[SHIPS]\r\n1.KIND=COL\r\n1.VALUE=40\r\n1.STEP=1\r\n1.T.#1=7\r\n1.T.#12=9\r\n"
            "2.KIND=CAP\r\n2.VALUE=20.5\r\n2.STEP=0.5\r\n2.T.#12=8\r\n2.T.%41lpha_%43=10\r\n");
  EXPECT_EQ(ReadShipPlans(game_), TwoShips());
  // Written again whole: a removed ship and a turn left empty leave no key.
  std::vector<ShipPlan> one = {TwoShips()[1]};
  one[0].arrivals["#12"] = "  ";
  SaveShipPlans(game_, one);
  EXPECT_EQ(Ini(), "[SHIPS]\r\n1.KIND=CAP\r\n1.VALUE=20.5\r\n1.STEP=0.5\r\n1.T.%41lpha_%43=10\r\n");
  EXPECT_EQ(ReadShipPlans(game_)[0].arrivals, (decltype(ShipPlan::arrivals){{"Alpha_C", "10"}}));
  SaveShipPlans(game_, {});
  EXPECT_EQ(Ini(), "");
  EXPECT_TRUE(ReadShipPlans(game_).empty());
}

// The turns stand in the planets' order, "#2" before "#12", as every view
// lists the planets.
TEST_F(GameShipsTest, TheTurnsStandInThePlanetsOrder) {
  SaveShipPlans(game_, {{CargoKind::COL, "40", "1", {{"#12", "9"}, {"Alpha", "6"}, {"#2", "8"}}}});
  EXPECT_EQ(Ini(),
            "[SHIPS]\r\n1.KIND=COL\r\n1.VALUE=40\r\n1.STEP=1\r\n1.T.#2=8\r\n1.T.#12=9\r\n"
            "1.T.%41lpha=6\r\n");
}

TEST_F(GameShipsTest, NoShipsMakeNoFile) {
  SaveShipPlans(game_, {});
  EXPECT_FALSE(fs::exists(game_ + kGameFileName));
  EXPECT_TRUE(ReadShipPlans(game_).empty());
}

// A choice written after the ships keeps them, and the ships written after a
// choice keep it, each section in its place with its neighbours' lines.
TEST_F(GameShipsTest, TheChoicesAndTheShipsKeepEachOther) {
  WriteBytes(game_ + kGameFileName, "; by hand\r\n[CHOSEN]\r\n#1=Var2\r\n\r\n[OTHER]\r\nx=1\r\n");
  SaveShipPlans(game_, {TwoShips()[0]});
  const std::string ships =
      "[SHIPS]\r\n1.KIND=COL\r\n1.VALUE=40\r\n1.STEP=1\r\n1.T.#1=7\r\n1.T.#12=9\r\n";
  EXPECT_EQ(Ini(), "; by hand\r\n[CHOSEN]\r\n#1=Var2\r\n\r\n[OTHER]\r\nx=1\r\n" + ships);
  SaveChoice(game_, "#12", "Var1");
  EXPECT_EQ(Ini(),
            "; by hand\r\n[CHOSEN]\r\n#1=Var2\r\n#12=Var1\r\n\r\n[OTHER]\r\nx=1\r\n" + ships);
  EXPECT_EQ(ReadChoice(game_, "#12"), "Var1");
  EXPECT_EQ(ReadShipPlans(game_), std::vector<ShipPlan>{TwoShips()[0]});

  // A section before the others is replaced where it stands.
  WriteBytes(game_ + kGameFileName, ships + "; kept\r\n\r\n[CHOSEN]\r\n#1=Var2\r\n");
  SaveShipPlans(game_, TwoShips());
  SaveChoice(game_, "#1", "Var3");
  EXPECT_EQ(Ini(),
            "[SHIPS]\r\n1.KIND=COL\r\n1.VALUE=40\r\n1.STEP=1\r\n1.T.#1=7\r\n1.T.#12=9\r\n"
            "2.KIND=CAP\r\n2.VALUE=20.5\r\n2.STEP=0.5\r\n2.T.#12=8\r\n2.T.%41lpha_%43=10\r\n"
            "; kept\r\n\r\n[CHOSEN]\r\n#1=Var3\r\n");
  EXPECT_EQ(ReadShipPlans(game_), TwoShips());
}

// The names that [CHOSEN] keeps apart are kept apart here too, Windows-1251
// bytes and all; a text with a line end stays on its line.
TEST_F(GameShipsTest, EveryPlanetFolderNameKeepsATurnOfItsOwn) {
  ShipPlan ship{CargoKind::CAP, "1\r\n2", "1", {}};
  int turn = 1;
  for (const char* name :
       {"alpha", "ALPHA", "Alpha", "Beta=2", "[Home]", ";Moon", "a  b", "50%", "%41", " beta",
        "beta ", "tab\there", "new\nline", "x.T.y", "\xC0\xEB\xFC\xF4\xE0"})
    ship.arrivals[name] = std::to_string(turn++);
  SaveShipPlans(game_, {ship, ship});
  const std::vector<ShipPlan> read = ReadShipPlans(game_);
  ship.value = "1  2";
  EXPECT_EQ(read, (std::vector<ShipPlan>{ship, ship}));
  const IniDocument document = IniDocument::Parse(Ini());
  EXPECT_EQ(document.Entries(kShipsSection).size(), 2 * (3 + ship.arrivals.size()));
  EXPECT_NE(Ini().find("\r\n1.T.\xC0\xEB\xFC\xF4\xE0=15\r\n"), std::string::npos);
}

TEST_F(GameShipsTest, ADamagedSectionReadsAsFarAsItGoes) {
  WriteBytes(game_ + kGameFileName,
             "[SHIPS]\r\nKIND=CAP\r\nx.KIND=CAP\r\n1234567890.KIND=CAP\r\n.VALUE=3\r\n"
             "3.kind=cap\r\n3.value=12\r\n3.VALUE=99\r\n3.t.#1=4\r\n3.T.#1=5\r\n3.COLOUR=red\r\n"
             "garbage line\r\n1.KIND=BOAT\r\n1.T.#2=\r\n[CHOSEN]\r\n#1=Var1\r\n");
  const std::vector<ShipPlan> read = ReadShipPlans(game_);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], (ShipPlan{CargoKind::COL, "", "1", {{"#2", ""}}}));
  EXPECT_EQ(read[1], (ShipPlan{CargoKind::CAP, "12", "1", {{"#1", "4"}}}));
  WriteBytes(game_ + kGameFileName, "\x01\x02[SHIPS\r\n1.VALUE=1\r\n");
  EXPECT_TRUE(ReadShipPlans(game_).empty());
}

// A Game.ini that cannot be read is never written over: its choices would be lost.
TEST_F(GameShipsTest, AFileThatCannotBeReadIsLeftAsItWas) {
  fs::create_directories(game_ + kGameFileName);
  EXPECT_EQ(testing::ErrorOf([&] { SaveShipPlans(game_, TwoShips()); }),
            UnableToWriteMessage(game_ + kGameFileName));
  EXPECT_TRUE(fs::is_directory(game_ + kGameFileName));
  EXPECT_EQ(testing::ErrorOf([&] { SaveShipPlans(temp_.path() + "missing/", TwoShips()); }),
            UnableToWriteMessage(temp_.path() + "missing/" + kGameFileName));
}

TEST(ShipsOfPlans, TheTypedTextsAreReadByTheCoresReaders) {
  std::vector<GamePlanet> planets(3);
  planets[0].folder = "#1";
  planets[1].folder = "#2";
  planets[2].folder = "#3";
  const std::vector<ShipPlan> plans = {
      {CargoKind::CAP, " 20.5 ", "0.5", {{"#3", " $A "}, {"#1", "7"}, {"#2", " "}, {"#9", "4"}}},
      {CargoKind::COL, "4", "2", {{"#2", "-3"}}}};
  const std::vector<Ship> ships = ShipsOfPlans(plans, planets);
  ASSERT_EQ(ships.size(), 2u);
  EXPECT_EQ(ships[0].kind, CargoKind::CAP);
  EXPECT_EQ(ships[0].value.units, 205);
  EXPECT_EQ(ships[0].value.decimals, 1);
  EXPECT_EQ(ships[0].step.units, 5);
  EXPECT_EQ(ships[0].arrival,
            (std::vector<std::optional<std::int32_t>>{7, std::nullopt, 10}));  // a blank: none
  EXPECT_EQ(ships[1].arrival,
            (std::vector<std::optional<std::int32_t>>{std::nullopt, -3, std::nullopt}));

  struct Fault {
    ShipPlan second;
    std::string message;
  };
  const Fault faults[] = {
      {{CargoKind::COL, "4x", "-1", {{"#1", "q"}}}, NotCargoValueMessage("4x")},
      {{CargoKind::COL, "", "1", {}}, NotCargoValueMessage("")},
      {{CargoKind::COL, "4", "-1", {{"#1", "q"}}}, kStepNotPositiveMessage},
      {{CargoKind::COL, "4", "1e1", {}}, NotCargoValueMessage("1e1")},
      {{CargoKind::COL, "4", "2", {{"#1", "5"}, {"#2", "7x"}, {"#3", "q"}}},
       NotTurnNumberMessage("7x")},
  };
  for (const Fault& fault : faults) {
    EXPECT_EQ(testing::ErrorOf([&] {
                ShipsOfPlans({plans[0], fault.second}, planets);
              }),
              fault.message);
  }
}

}  // namespace
}  // namespace tovrask
