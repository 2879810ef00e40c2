// The game folder: which folders are planets, which variant is chosen, what
// "Game.ini" holds after a choice, that reading writes nothing, a planet with an
// error among good ones, and that each planet's run is the run of its table.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/run.h"
#include "storage/game_folder.h"
#include "storage/ini.h"
#include "storage/textfile.h"
#include "storage/variant.h"
#include "tests/common/error_of.h"
#include "tests/common/test_files.h"
#include "tests/storage/fault_child.h"
#include "text/errors.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

class GameFolderTest : public ::testing::Test {
 protected:
  // A saved variant of planet `planet` with the given start turn and population.
  std::string Variant(const std::string& planet, const std::string& variant,
                      const std::string& turn = "0", const std::string& pop = "1000",
                      const std::string& schedule = "ON 0 COL = 0\r\n") {
    const std::string folder = game_ + planet + "/" + variant + "/";
    fs::create_directories(OsPath(folder));  // names in UTF-8 on disk, as the program makes them
    WriteBytes(OsPath(folder + "Tovrask.ini"),
               "[CONST]\r\nGAME=g\r\nTURN=" + turn + "\r\nPLANET=0\r\nPLANET_NAME=" + planet +
                   "\r\nVARIANT=1\r\nSIZE=1000\r\nRES=10\r\nPOP=" + pop + "\r\nIND=0\r\n");
    WriteBytes(OsPath(folder + "COL_CAP.txt"), schedule);
    return folder;
  }

  // Sets the settings file's time, `seconds` after a fixed moment.
  void WrittenAt(const std::string& folder, int seconds) {
    const auto moment = fs::file_time_type(std::chrono::seconds(1'700'000'000 + seconds));
    fs::last_write_time(OsPath(folder + "Tovrask.ini"), moment);
  }

  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(game_)) {
      files[entry.path().string()] =
          entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<folder>";
    }
    return files;
  }

  testing::TempFolder temp_{"tovrask-game"};
  const std::string game_ = temp_.path() + "!g/";
};

TEST_F(GameFolderTest, PlanetsAreTheFoldersWithASavedVariant) {
  Variant("#2", "Var1");
  Variant("#1", "Var3");
  Variant("Alpha_C", "Var1");
  fs::create_directories(game_ + "#3/Var1");  // none of the three files: no saved variant
  WriteBytes(game_ + "#3/Var1/notes.txt", "");
  // One of the three files is a saved variant, as the window's load takes it.
  fs::create_directories(game_ + "#7/Var2");
  WriteBytes(game_ + "#7/Var2/Result.txt", "");
  fs::create_directories(game_ + "#4/VarX");
  Variant("#4", "Var");  // "Var" and no number
  Variant("#5", "Var1a");
  Variant("#5", "Copy1");
  WriteBytes(game_ + "#6", "a file, not a folder");
  WriteBytes(game_ + "Game.ini", "");
  std::vector<std::string> names;
  for (const PlanetFolder& planet : ListGamePlanets(game_)) names.push_back(planet.name);
  EXPECT_EQ(names, (std::vector<std::string>{"#1", "#2", "#7", "Alpha_C"}));

  // The game's order of planets: numbers as numbers, then the named folders.
  Variant("#12", "Var1");
  Variant("#10", "Var1");
  Variant("Moon", "Var1");
  names.clear();
  for (const PlanetFolder& planet : ListGamePlanets(game_)) names.push_back(planet.name);
  EXPECT_EQ(names, (std::vector<std::string>{"#1", "#2", "#7", "#10", "#12", "Alpha_C", "Moon"}));

  EXPECT_EQ(testing::ErrorOf([&] { ListGamePlanets(temp_.path() + "!none/"); }),
            "Cannot open folder " + temp_.path() + "!none/");
}

TEST_F(GameFolderTest, TheChosenVariant) {
  struct Case {
    std::string label;
    std::vector<std::pair<std::string, int>> variants;  // folder and when its settings were written
    std::string choice;                                 // in Game.ini; empty: none
    std::string chosen;
    bool note;
  };
  const std::vector<Case> cases = {
      {"the player's choice", {{"Var1", 5}, {"Var2", 9}}, "Var1", "Var1", false},
      {"written last", {{"Var1", 5}, {"Var2", 9}, {"Var3", 7}}, "", "Var2", false},
      {"a tie: the highest number", {{"Var9", 5}, {"Var10", 5}, {"Var2", 5}}, "", "Var10", false},
      {"a missing choice", {{"Var1", 9}, {"Var2", 5}}, "Var7", "Var1", true},
      {"a choice by another case", {{"Var1", 9}, {"var2", 5}}, "var2", "Var1", true},
  };
  for (const Case& c : cases) {
    fs::remove_all(game_);
    for (const auto& [variant, seconds] : c.variants) WrittenAt(Variant("#12", variant), seconds);
    if (!c.choice.empty()) WriteBytes(game_ + "Game.ini", "[CHOSEN]\r\n#12=" + c.choice + "\r\n");
    const std::vector<PlanetFolder> planets = ListGamePlanets(game_);
    ASSERT_EQ(planets.size(), 1u) << c.label;
    EXPECT_EQ(planets[0].chosen, c.chosen) << c.label;
    if (c.note) {
      EXPECT_EQ(planets[0].note, MissingChoiceNote("#12", c.choice, c.chosen)) << c.label;
    } else {
      EXPECT_EQ(planets[0].note, "") << c.label;
    }
  }
  EXPECT_EQ(MissingChoiceNote("#12", "Var7", "Var1"),
            "The chosen variant Var7 of #12 holds no saved variant; Var1 is used");
}

TEST_F(GameFolderTest, AChoiceIsWrittenIntoGameIniWholeAndReadingWritesNothing) {
  WrittenAt(Variant("#1", "Var1"), 9);
  WrittenAt(Variant("#1", "Var2"), 5);
  Variant("\xC0\xEB\xFC\xF4\xE0", "Var1");  // "Альфа" in Windows-1251
  const std::map<std::string, std::string> before = Snapshot();
  GameReadOptions options;
  options.workers = 2;
  EXPECT_EQ(ReadGame(game_, options).planets[0].variant, "Var1");
  EXPECT_EQ(Snapshot(), before);

  SaveChoice(game_, "#1", "Var2");
  EXPECT_EQ(ReadBytes(game_ + "Game.ini"), "[CHOSEN]\r\n#1=Var2\r\n");
  SaveChoice(game_, "\xC0\xEB\xFC\xF4\xE0", "Var1");
  SaveChoice(game_, "#1", "Var1");
  EXPECT_EQ(ReadBytes(game_ + "Game.ini"), "[CHOSEN]\r\n#1=Var1\r\n\xC0\xEB\xFC\xF4\xE0=Var1\r\n");
  EXPECT_EQ(ReadChoice(game_, "\xC0\xEB\xFC\xF4\xE0"), "Var1");
  const std::vector<GamePlanet> planets = ReadGame(game_, options).planets;
  ASSERT_EQ(planets.size(), 2u);
  EXPECT_EQ(planets[0].variant, "Var1");
  EXPECT_EQ(planets[1].folder, "\xC0\xEB\xFC\xF4\xE0");
  EXPECT_EQ(planets[1].name, "\xC0\xEB\xFC\xF4\xE0");

  // No temporary file is left beside it.
  for (const auto& entry : fs::directory_iterator(game_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }
}

// The planet folders' names that the auto-save makes from typed planet names,
// and some made by hand, each chosen or not: "Game.ini" gives each its own.
TEST_F(GameFolderTest, EveryPlanetFolderNameKeepsAChoiceOfItsOwn) {
  std::vector<std::string> names;
  for (const char* typed : {"alpha", "ALPHA", "Alpha", "Beta=2", "Beta", "[Home]", "Home", ";Moon",
                            "Moon", "a  b", "50%", "%41", "A", "a=b=c", "x[y]"}) {
    SavedVariant typedName;
    typedName.Text(Field::PlanetName) = typed;
    names.push_back(PlanetFolderName(typedName));
  }
  for (const char* byHand : {" beta", "beta ", "beta", "tab\there", "new\nline", "new"})
    names.push_back(byHand);
  for (const std::string& name : names) {
    WrittenAt(Variant(name, "Var1"), 5);
    WrittenAt(Variant(name, "Var2"), 9);  // written last: chosen without a choice
  }
  // Every other name chooses Var1; the rest keep Var2 unless a key is shared.
  for (std::size_t k = 0; k < names.size(); k += 2) SaveChoice(game_, names[k], "Var1");
  const auto expectChosen = [&](const std::function<std::string(std::size_t)>& chosen,
                                bool allChose) {
    std::map<std::string, std::string> listed;
    for (const PlanetFolder& planet : ListGamePlanets(game_)) listed[planet.name] = planet.chosen;
    ASSERT_EQ(listed.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
      EXPECT_EQ(listed[names[k]], chosen(k)) << '"' << names[k] << '"';
      EXPECT_EQ(ReadChoice(game_, names[k]), allChose || k % 2 == 0 ? chosen(k) : "") << names[k];
    }
  };
  expectChosen([](std::size_t k) { return k % 2 == 0 ? "Var1" : "Var2"; }, false);

  // The file reads as INI: one line a key, and no two keys that an INI reader
  // takes for one.
  const std::string ini = ReadBytes(game_ + "Game.ini");
  const IniDocument document = IniDocument::Parse(ini);
  const std::vector<IniDocument::KeyValue> keys = document.Entries("CHOSEN");
  EXPECT_EQ(keys.size(), (names.size() + 1) / 2);
  for (const IniDocument::KeyValue& key : keys)
    EXPECT_EQ(document.Get("CHOSEN", key.key), key.value) << key.key;
  // Choosing again keeps one key a planet.
  for (std::size_t k = 0; k < names.size(); ++k)
    SaveChoice(game_, names[k], k % 2 ? "Var1" : "Var2");
  expectChosen([](std::size_t k) { return k % 2 ? "Var1" : "Var2"; }, true);
  const std::string again = ReadBytes(game_ + "Game.ini");
  EXPECT_EQ(IniDocument::Parse(again).Entries("CHOSEN").size(), names.size());
  for (const char* line :
       {"\r\nalpha=Var2\r\n", "\r\n%41lpha=Var2\r\n", "\r\n%41%4C%50%48%41=Var1\r\n",
        "\r\n%42eta%3D2=Var1\r\n", "\r\n%5B%48ome]=Var1\r\n", "\r\n%3B%4Doon=Var1\r\n",
        "\r\n%2541=Var1\r\n", "\r\n%20beta=Var1\r\n", "\r\nbeta%20=Var2\r\n",
        "\r\ntab%09here=Var2\r\n", "\r\nnew%0Aline=Var1\r\n"}) {
    EXPECT_NE(again.find(line), std::string::npos) << line << " in\n" << again;
  }
}

// A "Game.ini" that wrote the names as they were reads as it did, and a new
// choice replaces the old key of the same name, every other line kept.
TEST_F(GameFolderTest, AnOlderGameIniReadsAsItDid) {
  for (const char* name : {"#12", "Alpha_C", "Beta", "gamma", "delta", "DELTA"}) {
    WrittenAt(Variant(name, "Var1"), 5);
    WrittenAt(Variant(name, "Var2"), 9);
  }
  const std::string old =
      "[CHOSEN]\r\n#12=Var1\r\nAlpha_C=Var1\r\n; chosen by hand\r\nbeta=Var1\r\n gamma = Var1\r\n"
      "delta=Var1\r\n";
  WriteBytes(game_ + "Game.ini", old);
  std::map<std::string, std::string> chosen;
  for (const PlanetFolder& planet : ListGamePlanets(game_)) chosen[planet.name] = planet.chosen;
  EXPECT_EQ(chosen, (std::map<std::string, std::string>{{"#12", "Var1"},
                                                        {"Alpha_C", "Var1"},
                                                        {"Beta", "Var1"},  // no folder "beta"
                                                        {"gamma", "Var1"},
                                                        {"delta", "Var1"},
                                                        {"DELTA", "Var2"}}));  // delta's key
  EXPECT_EQ(ReadChoice(game_, "Beta"), "Var1");

  SaveChoice(game_, "Alpha_C", "Var2");
  SaveChoice(game_, "#12", "Var1");
  EXPECT_EQ(ReadBytes(game_ + "Game.ini"),
            "[CHOSEN]\r\n#12=Var1\r\n; chosen by hand\r\nbeta=Var1\r\n gamma = Var1\r\n"
            "delta=Var1\r\n%41lpha_%43=Var2\r\n");
  EXPECT_EQ(ReadChoice(game_, "Alpha_C"), "Var2");
}

TEST_F(GameFolderTest, APlanetWithAnErrorKeepsItAndTheOthersAreRead) {
  Variant("#1", "Var1", "0", "1000");
  Variant("#2", "Var1", "0", "12abc");
  Variant("#3", "Var1", "4", "500", "ON 6 CAP = 1E400\r\n");
  Variant("#4", "Var1", "2", "800");
  std::vector<std::size_t> progress;
  GameReadOptions options;
  options.workers = 3;
  options.progress = [&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, 4u);
    progress.push_back(done);
  };
  const GameRead game = ReadGame(game_, options);
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4}));
  ASSERT_EQ(game.planets.size(), 4u);
  EXPECT_EQ(game.planets[0].error, "");
  EXPECT_EQ(game.planets[1].error, "'12abc' is not a valid floating point value");
  EXPECT_FALSE(game.planets[1].run.has_value());
  EXPECT_EQ(game.planets[2].error, "Floating point overflow");
  EXPECT_EQ(game.planets[3].error, "");
  const GameOverview overview = GameOverviewOf(game.planets, std::nullopt);
  EXPECT_EQ(overview.turns->start, 2);
  EXPECT_GT(overview.planets[0].production, 0);
  EXPECT_GT(overview.planets[3].production, 0);
  EXPECT_EQ(overview.production,
            GameProduction({overview.planets[0].production, overview.planets[3].production}));
}

TEST_F(GameFolderTest, EachPlanetsRunIsTheRunOfItsTable) {
  Variant("#1", "Var1", "0", "200", "ON 4 CAP = 500\r\nON 9 COL = 12.5\r\nbad\r\n");
  Variant("#2", "Var1", "3", "1000", "on 5 col 3\r\n");
  Variant("#3", "Var1", "1", "100", "ON 7 CAP = 40\r\n;ON 8 CAP = 40\r\n");
  const GameRead game = ReadGame(game_, {});
  ASSERT_EQ(game.planets.size(), 3u);
  for (const GamePlanet& planet : game.planets) {
    ASSERT_TRUE(planet.run) << planet.folder << ": " << planet.error;
    // The text run, as Calculate prints the table of the loaded variant.
    const RunResult text = PrintTable(*planet.input);
    const Lines& tableLines = text.table;
    const std::vector<TrajectoryRow>& mine = planet.run->rows;
    ASSERT_EQ(mine.size(), text.trajectory.rows.size()) << planet.folder;
    for (std::size_t k = 0; k < mine.size(); ++k) {
      const PlanetState& a = mine[k].state;
      const PlanetState& b = text.trajectory.rows[k].state;
      EXPECT_EQ(mine[k].turn, text.trajectory.rows[k].turn);
      EXPECT_TRUE(a.Size == b.Size && a.Res == b.Res && a.Pop == b.Pop && a.COL == b.COL &&
                  a.IND == b.IND && a.CAP == b.CAP && a.L == b.L)
          << planet.folder << " row " << k;
      const std::string row = FormatRow(mine[k].turn, a, false);
      EXPECT_NE(std::find(tableLines.begin(), tableLines.end(), row), tableLines.end())
          << planet.folder << ": " << row;
    }
    EXPECT_EQ(planet.run->fullBuildTurn, text.trajectory.fullBuildTurn);
  }
}

// Root reads every folder, so the game is read in a child that has the planet
// folder's read access taken away and, under root, root's capabilities dropped.
// A planet folder named in Japanese (made by hand): the core cannot name it,
// so it is a planet with that error in its row, never left out of the game.
TEST_F(GameFolderTest, APlanetFolderThatWindows1251CannotNameIsAPlanetWithItsError) {
  const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC";  // "Japan" in UTF-8 on disk
  Variant("#1", "Var1");
  fs::create_directories(game_ + japanese + "/Var1");
  WriteBytes(game_ + japanese + "/Var1/Tovrask.ini", "[CONST]\r\nPOP=1000\r\n");
  Variant("\xC0", "Var1");  // a Cyrillic name, which Windows-1251 holds
  const std::string error = "The folder's name cannot be held in Windows-1251: " + game_ + "\?\?/";
  const GameRead game = ReadGame(game_, {});
  ASSERT_EQ(game.planets.size(), 3u);
  EXPECT_EQ(game.planets[0].folder, "#1");
  EXPECT_EQ(game.planets[0].error, "");
  EXPECT_EQ(game.planets[1].folder, "??");
  EXPECT_EQ(game.planets[1].error, error);
  EXPECT_FALSE(game.planets[1].run);
  EXPECT_EQ(game.planets[2].folder, "\xC0");
  EXPECT_TRUE(game.planets[2].run);

  // A game of such planets alone is still a game whose planets say why.
  fs::remove_all(OsPath(game_ + "#1"));
  fs::remove_all(OsPath(game_ + "\xC0"));
  fs::create_directories(game_ + "\xE4\xB8\xAD/Var1");
  const std::vector<PlanetFolder> planets = ListGamePlanets(game_);
  ASSERT_EQ(planets.size(), 2u);
  EXPECT_EQ(planets[0].name, "?");
  EXPECT_EQ(planets[0].error, "The folder's name cannot be held in Windows-1251: " + game_ + "?/");
  EXPECT_EQ(planets[1].error, error);
}

TEST_F(GameFolderTest, APlanetFolderThatCannotBeReadIsAPlanetWithItsError) {
  Variant("#1", "Var1");
  Variant("#2", "Var1");
  Variant("#3", "Var1");
  const faults::ChildReport report = faults::RunUnderFault(
      {faults::Fault::NoReadAccess, game_.substr(0, game_.size() - 1), game_ + "#2"},
      {"read-game", game_});
  TOVRASK_SKIP_IF_REFUSED(report);
  const Lines rows = SplitLines(report.outcome);
  ASSERT_EQ(rows.size(), 3u) << report.outcome;
  EXPECT_EQ(rows[0], "#1 | Var1 |  | run");
  EXPECT_EQ(rows[1], "#2 |  | Cannot open folder " + game_ + "#2/ | no run");
  EXPECT_EQ(rows[2], "#3 | Var1 |  | run");
}

}  // namespace
}  // namespace tovrask
