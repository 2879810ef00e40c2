// The variant folders: which folder and report file a set of inputs gets, the
// level-by-level creation of a folder path, and a saved variant moving to and
// from a folder's three files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/run.h"
#include "storage/variant.h"
#include "storage/variant_files.h"
#include "tests/common/error_of.h"
#include "tests/common/test_files.h"
#include "text/errors.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The folder read as loading a variant does, every file of it readable.
SavedVariant LoadedVariant(const std::string& folder) {
  VariantLoad load = ReadVariantFiles(folder);
  // The message after << is evaluated only when the expectation fails, so an absent error is not
  // dereferenced on the good path. A failed load marks the test as failed but still hands back the
  // variant, and the caller's own checks run on.
  EXPECT_FALSE(load.error) << load.error->what();
  // A member of a local is not moved from implicitly on return, so without std::move the whole
  // variant would be copied.
  return std::move(load.variant);
}

// A clock that tells each reading apart: "T1", "T2", ...
struct CountingClock {
  // Tests read this count after a save to learn how far the save got.
  int readings = 0;
  // The returned clock points back at this object, which must outlive it. A temporary, as in
  // CountingClock().clock(), is enough when the clock is used inside the same full expression,
  // such as a SaveVariant call.
  Clock clock() {
    return [this] { return std::string("T").append(std::to_string(++readings)); };
  }
};

// The first four members are the raw texts of the input fields. The others are what the path code
// should make of them, with the field values taken after BuildVariantPath has run.
struct PathCase {
  std::string game;
  std::string planet;
  std::string name;
  std::string variant;
  std::string expectedFolder;  // below the program's folder
  std::string expectedGame;    // the game's field afterwards
  std::string expectedName;    // the planet name's field afterwards
  std::string expectedReport;  // the report file's name
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a case.
// PrintToString escapes control and non-ASCII bytes, so a folder name with such bytes stays
// legible in the test output.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.expectedFolder);
}

class VariantPathTest : public ::testing::TestWithParam<PathCase> {};

// The order of calls is the point here. The two asking functions run first on the raw fields, then
// BuildVariantPath tidies the fields in place, and the checks after it read the tidied values.
TEST_P(VariantPathTest, FolderFieldsAndReportFile) {
  const PathCase& c = GetParam();
  SavedVariant variant;
  variant.Text(Field::Game) = c.game;
  variant.Text(Field::Planet) = c.planet;
  variant.Text(Field::PlanetName) = c.name;
  variant.Text(Field::Variant) = c.variant;
  // An empty turn serves as a marker: it must still be empty after the two asking calls and
  // becomes "0" when the path is built, which shows which of the calls writes to the variant.
  variant.Text(Field::Turn) = "";

  // The game and planet folders of the untidied fields (the game's overview
  // asks so) are the ones the path is then built of, and leave them untidied.
  const std::string game = GameFolderOf(variant, "/calc/");
  const std::string planet = PlanetFolderName(variant);
  EXPECT_EQ(variant.Text(Field::Turn), "");
  // This call both returns the path and rewrites fields of the variant, so the checks below depend
  // on it having run.
  EXPECT_EQ(BuildVariantPath(variant, "/calc/"), std::string("/calc/") + c.expectedFolder);
  // The variant number is read after the path was built. For an empty number the field must by
  // then hold "0", as the expected folder of that case ends in "Var0/".
  EXPECT_EQ(game + planet + "/Var" + variant.Text(Field::Variant) + "/",
            std::string("/calc/") + c.expectedFolder);
  // The folder was worked out before tidying but must already carry the tidied name: "a.b:c/d"
  // gives "/calc/!a_b_c_d/".
  EXPECT_EQ(game, "/calc/!" + c.expectedGame + "/");
  EXPECT_EQ(variant.Text(Field::Game), c.expectedGame);
  // Unlike the game, the planet's name keeps its special characters in the field; blanks around it
  // go and an empty name becomes "None". "Alpha.C" stays as typed although its folder is
  // "Alpha_C".
  EXPECT_EQ(variant.Text(Field::PlanetName), c.expectedName);
  EXPECT_EQ(variant.Text(Field::Turn), "0");
  // The report's name is laxer than the folder's: dots stay, separators do not. The name "../x"
  // gives the folder "___x" but the report label ".._x".
  EXPECT_EQ(ReportFileName(variant), c.expectedReport);
}

// A planet number above zero names the folder, so "12" gives "#12" and the name is left out of the
// path. With "0", "-3", "abc" or an empty number the planet's name is used instead. Blank games
// and names fall back to "EmptyGame" and "None", and an empty variant to "0".
INSTANTIATE_TEST_SUITE_P(
    Inputs, VariantPathTest,
    ::testing::Values(PathCase{.game = "game1",
                               .planet = "12",
                               .name = "Alpha",
                               .variant = "1",
                               .expectedFolder = "!game1/#12/Var1/",
                               .expectedGame = "game1",
                               .expectedName = "Alpha",
                               .expectedReport = "#12(game1).txt"},
                      PathCase{.game = "game1",
                               .planet = "0",
                               .name = "Alpha.C",
                               .variant = "1",
                               .expectedFolder = "!game1/Alpha_C/Var1/",
                               .expectedGame = "game1",
                               .expectedName = "Alpha.C",
                               .expectedReport = "Alpha.C(game1).txt"},
                      PathCase{.game = "game",
                               .planet = "0",
                               .name = "Alpha.Centauri",
                               .variant = "1",
                               .expectedFolder = "!game/Alpha_Centauri/Var1/",
                               .expectedGame = "game",
                               .expectedName = "Alpha.Centauri",
                               .expectedReport = "Alpha.Centauri(game).txt"},
                      PathCase{.game = "a.b:c/d",
                               .planet = "3",
                               .name = "x",
                               .variant = "2",
                               .expectedFolder = "!a_b_c_d/#3/Var2/",
                               .expectedGame = "a_b_c_d",
                               .expectedName = "x",
                               .expectedReport = "#3(a_b_c_d).txt"},
                      PathCase{.game = "game1",
                               .planet = "0",
                               .name = "",
                               .variant = "1",
                               .expectedFolder = "!game1/None/Var1/",
                               .expectedGame = "game1",
                               .expectedName = "None",
                               .expectedReport = "None(game1).txt"},
                      PathCase{.game = "g",
                               .planet = "-3",
                               .name = "Neg",
                               .variant = "1",
                               .expectedFolder = "!g/Neg/Var1/",
                               .expectedGame = "g",
                               .expectedName = "Neg",
                               .expectedReport = "Neg(g).txt"},
                      PathCase{.game = "g",
                               .planet = "abc",
                               .name = "Txt",
                               .variant = "1",
                               .expectedFolder = "!g/Txt/Var1/",
                               .expectedGame = "g",
                               .expectedName = "Txt",
                               .expectedReport = "Txt(g).txt"},
                      PathCase{.game = "g",
                               .planet = "5",
                               .name = "Named",
                               .variant = "",
                               .expectedFolder = "!g/#5/Var0/",
                               .expectedGame = "g",
                               .expectedName = "Named",
                               .expectedReport = "#5(g).txt"},
                      PathCase{.game = "   ",
                               .planet = "",
                               .name = "   ",
                               .variant = "",
                               .expectedFolder = "!EmptyGame/None/Var0/",
                               .expectedGame = "EmptyGame",
                               .expectedName = "None",
                               .expectedReport = "None(EmptyGame).txt"},
                      PathCase{.game = "  My Game ",
                               .planet = "0",
                               .name = "  Terra  ",
                               .variant = "7",
                               .expectedFolder = "!My Game/Terra/Var7/",
                               .expectedGame = "My Game",
                               .expectedName = "Terra",
                               .expectedReport = "Terra(My Game).txt"},
                      // Names that would lead out of the variant folder stay inside it.
                      PathCase{.game = "..",
                               .planet = "0",
                               .name = "../x",
                               .variant = "1",
                               .expectedFolder = "!__/___x/Var1/",
                               .expectedGame = "__",
                               .expectedName = "../x",
                               .expectedReport = ".._x(__).txt"},
                      PathCase{.game = "g",
                               .planet = "0",
                               .name = "a\\b:c?d*e",
                               .variant = "1",
                               .expectedFolder = "!g/a_b_c_d_e/Var1/",
                               .expectedGame = "g",
                               .expectedName = "a\\b:c?d*e",
                               .expectedReport = "a_b_c_d_e(g).txt"},
                      // Windows-1251 letters stay as they are; a tab is no blank, and like every
                      // control character it stands in no name.
                      PathCase{.game = "\xC8\xE3\xF0\xE0",
                               .planet = "0",
                               .name = "\t\xCC\xE0\xF0\xF1",
                               .variant = "1",
                               .expectedFolder = "!\xC8\xE3\xF0\xE0/_\xCC\xE0\xF0\xF1/Var1/",
                               .expectedGame = "\xC8\xE3\xF0\xE0",
                               .expectedName = "\t\xCC\xE0\xF0\xF1",
                               .expectedReport = "_\xCC\xE0\xF0\xF1(\xC8\xE3\xF0\xE0).txt"},
                      // A NUL would cut the path where it reaches the system.
                      PathCase{.game = std::string("ab\0cd", 5),
                               .planet = "0",
                               .name = std::string("x\0y.z", 5),
                               .variant = "1",
                               .expectedFolder = "!ab_cd/x_y_z/Var1/",
                               .expectedGame = "ab_cd",
                               .expectedName = std::string("x\0y.z", 5),
                               .expectedReport = "x_y.z(ab_cd).txt"},
                      PathCase{.game = "\x1b]0;title\x07",
                               .planet = "0",
                               .name = "\x01\x1f\x7f\x80",
                               .variant = "1",
                               .expectedFolder = "!_]0;title_/___\x80/Var1/",
                               .expectedGame = "_]0;title_",
                               .expectedName = "\x01\x1f\x7f\x80",
                               .expectedReport = "___\x80(_]0;title_).txt"}));

// A report file name longer than the file system takes (255 bytes of UTF-8)
// loses characters from the planet's label, and keeps the game and ".txt".
TEST(ReportFileNameTest, ANameTooLongIsShortenedToFit) {
  struct LongCase {
    std::string name;
    std::string expected;
  };
  // 250 characters are fewer than 255, so a limit counted in characters would let this name
  // through with 500 bytes for the label alone.
  const std::string cyrillic(250, '\xC6');  // two bytes each in UTF-8
  // The tail "(game1).txt" takes 11 bytes, which leaves 255 - 11 = 244 for the label: 244 Latin
  // letters, or 122 letters of two bytes each. The first case fits exactly and must lose nothing.
  const LongCase cases[] = {
      {.name = std::string(244, 'a'),
       .expected = std::string(244, 'a') + "(game1).txt"},  // exactly 255 bytes
      {.name = std::string(250, 'a'), .expected = std::string(244, 'a') + "(game1).txt"},
      {.name = cyrillic, .expected = std::string(122, '\xC6') + "(game1).txt"},
  };
  for (const LongCase& c : cases) {
    SavedVariant variant;
    variant.Text(Field::Game) = "game1";
    // A planet number of "0" makes the planet's name the label; with a positive number the long
    // name would not be in the file name at all.
    variant.Text(Field::Planet) = "0";
    variant.Text(Field::PlanetName) = c.name;
    EXPECT_EQ(ReportFileName(variant), c.expected) << c.name.size();
  }
  // When the game alone is too long, the label "#12" goes completely and then the end of the
  // bracketed part is cut, its closing bracket included. What is left is 1 + 250 + 4 = 255 bytes,
  // with ".txt" intact.
  SavedVariant longGame;
  longGame.Text(Field::Game) = std::string(300, 'g');
  longGame.Text(Field::Planet) = "12";
  EXPECT_EQ(ReportFileName(longGame), std::string("(").append(250, 'g') + ".txt");
}

// The walk over "/ab/c/": the root, then one level after the other.
TEST(NextPathLevelTest, WalksLevelByLevel) {
  struct Step {
    // Positions count from 1. After a step that is not the last, this is the character behind the
    // separator just passed: in "/ab/c/" the second separator is character 4, so the step gives 5.
    int position;
    // The path up to the level just reached, without its closing separator. For the root it is
    // empty.
    const char* prefix;
    bool more;
  };
  struct WalkCase {
    const char* path;
    std::vector<Step> steps;
  };
  // On the last step the position stops at the path's last character, so "/ab/c/" ends at 6 and
  // "/ab/c" at 5. An empty level ends the walk where it stands: "/a//b/" stops with the prefix
  // "/a" and does not get to "b". An empty path and a lone "/" end on their first step.
  const WalkCase cases[] = {
      {.path = "/ab/c/", .steps = {{2, "", true}, {5, "/ab", true}, {6, "/ab/c", false}}},
      {.path = "/ab/c", .steps = {{2, "", true}, {5, "/ab", true}, {5, "/ab/c", false}}},
      {.path = "/a//b/", .steps = {{2, "", true}, {4, "/a", true}, {5, "/a", false}}},
      {.path = "//x", .steps = {{2, "", true}, {3, "", false}}},
      {.path = "ab/cd", .steps = {{4, "ab", true}, {5, "ab/cd", false}}},
      {.path = "/", .steps = {{1, "", false}}},
      {.path = "", .steps = {{1, "", false}}},
  };
  for (const WalkCase& c : cases) {
    // These three variables are the whole state of a walk. Each call takes them as the call before
    // left them, so they are set up once per path and not once per step.
    int position = 1;
    std::string prefix;
    bool more = true;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      SCOPED_TRACE(std::string(c.path) + " step " + std::to_string(k + 1));
      // A walk that ends too early is caught here, before it is asked for a step it no longer has.
      ASSERT_TRUE(more);
      // The last argument is true on the first step of a path only; it tells the function that a
      // new walk begins.
      NextPathLevel(c.path, position, prefix, more, k == 0);
      EXPECT_EQ(position, c.steps[k].position);
      EXPECT_EQ(prefix, c.steps[k].prefix);
      EXPECT_EQ(more, c.steps[k].more);
    }
    // The counterpart of the check inside the loop: a walk with more levels than the case lists
    // would still be asking to go on.
    EXPECT_FALSE(more) << c.path;
  }
}

// Returns the folders as paths relative to the root. The root must end in a separator, as the
// temporary folder's path does here, or the names would start with one. A set is used because the
// directory iterator gives no fixed order.
std::set<std::string> FoldersBelow(const std::string& root) {
  std::set<std::string> folders;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Plain files are left out, so a file that stands in the way of a folder does not show up in
    // the result.
    if (entry.is_directory()) folders.insert(entry.path().string().substr(root.size()));
  }
  return folders;
}

TEST(ForceDirsTest, CreatesTheMissingLevelsFromTheTopDown) {
  // One level of 120 characters is a valid file name, but three of them with their separators make
  // 363 characters, more than 255. The path as a whole must therefore not be held to the limit of
  // a single name.
  const std::string longLevel(120, 'L');
  struct DirsCase {
    std::string below;  // the path given, below the temporary folder
    std::set<std::string> created;
  };
  // An empty level ends the creation, as it ends the walk of NextPathLevel: "a//X/" makes "a" and
  // never "X". With "/X/" the empty level follows the temporary folder directly, so nothing is
  // made.
  const DirsCase cases[] = {
      {.below = "!game1/#12/Var1/", .created = {"!game1", "!game1/#12", "!game1/#12/Var1"}},
      {.below = "a/b", .created = {"a", "a/b"}},
      {.below = "a//X/", .created = {"a"}},
      {.below = "/X/", .created = {}},  // two separators in a row right after the temporary folder
      {.below = longLevel + "/" + longLevel + "/" + longLevel + "/",
       .created = {longLevel, longLevel + "/" + longLevel,
                   longLevel + "/" + longLevel + "/" + longLevel}},
  };
  for (const DirsCase& c : cases) {
    SCOPED_TRACE(c.below);
    // Each case gets a new folder, because "a/b" and "a//X/" share the level "a" and would
    // otherwise see each other's folders.
    TempFolder temp;
    ForceDirs(temp.path() + c.below);
    EXPECT_EQ(FoldersBelow(temp.path()), c.created);
  }
}

TEST(ForceDirsTest, PassesOverExistingLevelsAndIgnoresRefusedOnes) {
  TempFolder temp;
  fs::create_directories(temp.path() + "old/kept");
  WriteBytes(temp.path() + "old/kept/file", "x");
  // A regular file in the place of a level makes the system refuse the folder below it.
  WriteBytes(temp.path() + "blocked", "a file where a folder should be");

  ForceDirs(temp.path() + "old/kept/new/");
  // ForceDirs has to come back from this without an exception, since one would fail the test. A
  // caller learns of the missing folder only when it writes into it.
  ForceDirs(temp.path() + "blocked/below/");
  // The root and the empty path hold no level to create. Returning normally is all that is asked
  // of these two calls.
  ForceDirs("/");
  ForceDirs("");

  EXPECT_EQ(FoldersBelow(temp.path()), (std::set<std::string>{"old", "old/kept", "old/kept/new"}));
  EXPECT_EQ(ReadBytes(temp.path() + "old/kept/file"), "x");
}

TEST(LoadVariantTest, EmptyFolderGivesTheDefaults) {
  TempFolder temp;
  SavedVariant variant;
  // Values that differ from the defaults are set first, so the checks below show that the
  // assignment replaces the whole variant and leaves nothing of the old one.
  variant.table = {"old table"};
  variant.terraforming = true;

  variant = LoadedVariant(temp.path());

  const std::pair<Field, const char*> expected[] = {
      {Field::Game, "EmptyGame"},  {Field::Turn, "0"},    {Field::Planet, "0"},
      {Field::PlanetName, "None"}, {Field::Variant, "1"}, {Field::Size, "1000"},
      {Field::Res, "10"},          {Field::Pop, "0"},     {Field::Col, "0"},
      {Field::Ind, "0"},           {Field::Cap, "0"},
  };
  for (const auto& [field, text] : expected) {
    // The number of the field is printed because the loop runs one check for all of them, and the
    // values alone, several of them "0", would not tell which one failed.
    EXPECT_EQ(variant.Text(field), text) << static_cast<int>(field);
  }
  EXPECT_FALSE(variant.terraforming);
  EXPECT_FALSE(variant.autoSave);

  EXPECT_EQ((kDateLabelPrefix + variant.date), "Date of Calculating=...");
  EXPECT_EQ(static_cast<int>(variant.table.size()), 0);
  // A missing schedule file gives these two lines, while a missing table gives no lines. Neither
  // counts as an error, or LoadedVariant would have failed the test.
  EXPECT_EQ(variant.schedule, (Lines{"ON 0 COL = 0", "ON 0 CAP = 0"}));
  EXPECT_TRUE(fs::is_empty(temp.path())) << "loading writes nothing";
}

// The defaults of a value are those of a load of an empty folder, and the data
// run of the value is the run of its plan input.
TEST(LoadVariantTest, TheDefaultVariantIsTheLoadOfAnEmptyFolder) {
  TempFolder temp;
  EXPECT_EQ(LoadedVariant(temp.path()), DefaultVariant());
  const SavedVariant variant = DefaultVariant();
  const Trajectory run = RunSavedVariant(variant, kDefaultMaxSizePlanet, '.');
  // The runs are compared by their number of computed turns, not turn by turn. The plan input is
  // given 2500 as a plain number, where the other run takes the named default.
  EXPECT_EQ(run.ComputedTurns(), RunTrajectory(PlanInputOf(variant, 2500, '.')).ComputedTurns());
  // The default variant runs until the turn limit and meets no earlier reason to stop.
  EXPECT_EQ(run.stop, kStopTurnLimit);
}

TEST(LoadVariantTest, ReadsValuesTheWayTheSettingsFileGivesThem) {
  TempFolder temp;
  // Each key tries another kind of odd value. An empty GAME is kept, but an empty VARIANT, a blank
  // PLANET_NAME and the non-numeric PLANET fall back to their defaults, as does RES, which is not
  // in the file at all.
  WriteBytes(temp.path() + "Tovrask.ini",
             "[CONST]\r\nGAME=\r\nTURN=0x10\r\nPLANET=abc\r\nPLANET_NAME=   \r\nVARIANT=\r\n"
             "SIZE= 2500.5 \r\nDateOfCalc=01.02.2001 10:11:12\r\n"
             "[CONDITIONS]\r\nYesTerraforming=2\r\nYesSaveInfoInSubDir=1\r\n");
  // The file exists, so its content counts however little it is: one line end reads as one empty
  // line, and the two default lines stay out.
  WriteBytes(temp.path() + "COL_CAP.txt", "\r\n");  // one empty line
  // The three kinds of line end are LF, CR and none at all after the last row; each must still
  // give one row.
  WriteBytes(temp.path() + "Result.txt", "row 1\nrow 2\rrow 3");

  SavedVariant variant;
  variant = LoadedVariant(temp.path());

  EXPECT_EQ(variant.Text(Field::Game), "");  // an empty game stays empty
  // The text 0x10 is read as hexadecimal, 1 * 16 + 0 = 16, and the field then holds the decimal
  // form.
  EXPECT_EQ(variant.Text(Field::Turn), "16");
  EXPECT_EQ(variant.Text(Field::Planet), "0");
  EXPECT_EQ(variant.Text(Field::PlanetName), "None");
  EXPECT_EQ(variant.Text(Field::Variant), "1");
  // The blanks around the number are dropped and its fraction is kept.
  EXPECT_EQ(variant.Text(Field::Size), "2500.5");
  EXPECT_EQ(variant.Text(Field::Res), "10");
  // The file holds 2 here, so a switch is on for a value other than 1 too.
  EXPECT_TRUE(variant.terraforming);
  EXPECT_TRUE(variant.autoSave);
  EXPECT_EQ((kDateLabelPrefix + variant.date), "Date of Calculating=01.02.2001 10:11:12");
  EXPECT_EQ(variant.schedule, Lines{""}) << "no default lines";
  EXPECT_EQ(variant.table, (Lines{"row 1", "row 2", "row 3"}));
}

// A settings file that cannot be read (here a folder of its name) gives every
// key its default, as a missing one does, and the schedule and table still
// load; but it is no missing file: its error comes once all is loaded.
TEST(LoadVariantTest, UnreadableSettingsFileGivesTheDefaultsAndItsError) {
  TempFolder temp;
  fs::create_directory(temp.path() + "Tovrask.ini");
  WriteBytes(temp.path() + "COL_CAP.txt", "ON 1 COL = 5\r\n");
  WriteBytes(temp.path() + "Result.txt", "row 1\r\n");
  SavedVariant variant;
  variant.Text(Field::Game) = "kept?";
  variant.autoSave = true;

  // ReadVariantFiles is called directly because LoadedVariant would report the expected error as a
  // failure.
  const VariantLoad load = ReadVariantFiles(temp.path());
  // This has to be an ASSERT: the next check dereferences the error and must not run without one.
  ASSERT_TRUE(load.error) << "a folder was read as a settings file";
  EXPECT_EQ(std::string(load.error->what()), "Cannot open file " + temp.path() + "Tovrask.ini");
  variant = load.variant;

  EXPECT_EQ(variant.Text(Field::Game), "EmptyGame");
  EXPECT_EQ(variant.Text(Field::Variant), "1");
  EXPECT_EQ(variant.Text(Field::Size), "1000");
  EXPECT_EQ(variant.Text(Field::Res), "10");
  EXPECT_FALSE(variant.autoSave);
  EXPECT_EQ((kDateLabelPrefix + variant.date), "Date of Calculating=...");
  // The schedule and table come from their files and not from the defaults, so the failed settings
  // file did not end the load.
  EXPECT_EQ(variant.schedule, Lines{"ON 1 COL = 5"});
  EXPECT_EQ(variant.table, Lines{"row 1"});
}

// A schedule that is a FIFO, a folder or a loop of links is not the missing
// schedule: the default lines stand in for it, and its error comes at the end.
TEST(LoadVariantTest, ScheduleThatIsNoFileGivesTheDefaultLinesAndItsError) {
  // The member is a plain function pointer, which the lambdas of the table convert to because they
  // capture nothing.
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  // Opening a FIFO for reading normally waits for a writer, and there is none here, so a load that
  // simply opened it would hang the test. The looping link names itself as its target, so it never
  // resolves to a file.
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a loop of links", [](const std::string& p) { fs::create_symlink(p, p); }},
  };
  for (const Case& c : cases) {
    TempFolder temp;
    // The settings are readable and hold a value that is not the default, so the test can tell
    // that the schedule's error did not cost the settings.
    WriteBytes(temp.path() + "Tovrask.ini", "[CONST]\r\nGAME=kept\r\n");
    c.make(temp.path() + "COL_CAP.txt");
    const VariantLoad load = ReadVariantFiles(temp.path());
    ASSERT_TRUE(load.error) << c.name << " was read as a schedule";
    // The path in the message is that of the schedule, which tells the player which of the three
    // files is at fault.
    EXPECT_EQ(std::string(load.error->what()), "Cannot open file " + temp.path() + "COL_CAP.txt")
        << c.name;
    EXPECT_EQ(load.variant.Text(Field::Game), "kept") << c.name;
    EXPECT_EQ(load.variant.schedule, (Lines{"ON 0 COL = 0", "ON 0 CAP = 0"})) << c.name;
  }
}

// A variant filled with a bit of everything a player keeps.
void FillVariant(SavedVariant& variant) {
  variant.Text(Field::Game) = "\xC8\xE3\xF0\xE0 1";  // Windows-1251 letters
  variant.Text(Field::Turn) = "-4";
  variant.Text(Field::Planet) = "12";
  variant.Text(Field::PlanetName) = "\xCC\xE0\xF0\xF1.b";
  variant.Text(Field::Variant) = "3";
  variant.Text(Field::Size) = "1000.5";
  // The fields are texts and are saved as typed: this must reach the file as "1e1" and not as 10.
  variant.Text(Field::Res) = "1e1";
  variant.Text(Field::Pop) = "7";
  variant.Text(Field::Col) = "8";
  variant.Text(Field::Ind) = "9";
  variant.Text(Field::Cap) = "10";
  variant.terraforming = true;
  variant.autoSave = true;
  // The empty line and the blanks around "end" would be lost by a save or load that trims or skips
  // lines.
  variant.table = Lines({"Date : x", "", "\xDF\xF7\xE5\xE9\xEA\xE0", "  end  "});
  // The last line is empty on purpose. It must come out as one more CR LF at the end of the file
  // and be a line again after loading.
  variant.schedule = Lines({"ON 1 COL = 5", ";\xEA\xEE\xEC\xEC\xE5\xED\xF2", ""});
}

TEST(SaveVariantTest, WritesEveryKeyInOrderAndReadsTheClockTwice) {
  TempFolder temp;
  SavedVariant variant;
  FillVariant(variant);
  CountingClock clock;

  // The variant is changed by its own save: the clock's first reading goes into the settings file,
  // the second into the variant's date.
  SaveVariant(variant, temp.path(), clock.clock());

  EXPECT_EQ(ReadBytes(temp.path() + "Tovrask.ini"),
            "[CONST]\r\nGAME=\xC8\xE3\xF0\xE0 1\r\nTURN=-4\r\nPLANET=12\r\n"
            "PLANET_NAME=\xCC\xE0\xF0\xF1.b\r\nVARIANT=3\r\nSIZE=1000.5\r\nRES=1e1\r\nPOP=7\r\n"
            "COL=8\r\nIND=9\r\nCAP=10\r\nDateOfCalc=T1\r\n"
            "[CONDITIONS]\r\nYesTerraforming=1\r\nYesSaveInfoInSubDir=1\r\n");
  EXPECT_EQ((kDateLabelPrefix + variant.date), "Date of Calculating=T2");
  // Three lines give three line ends, the last two in a row for the empty line at the end.
  EXPECT_EQ(ReadBytes(temp.path() + "COL_CAP.txt"),
            "ON 1 COL = 5\r\n;\xEA\xEE\xEC\xEC\xE5\xED\xF2\r\n\r\n");
  EXPECT_EQ(ReadBytes(temp.path() + "Result.txt"),
            "Date : x\r\n\r\n\xDF\xF7\xE5\xE9\xEA\xE0\r\n  end  \r\n");
}

TEST(SaveVariantTest, LoadAndSaveRoundTripByteForByte) {
  TempFolder first;
  TempFolder second;
  SavedVariant original;
  FillVariant(original);
  // The clock must not move here. A save writes one reading to the file and keeps another in the
  // variant, so with CountingClock the loaded date would be "T1" against "T2" in the original, and
  // the last comparison would fail.
  const Clock fixed = [] { return std::string("18.12.2026 21:53:57"); };
  SaveVariant(original, first.path(), fixed);

  SavedVariant loaded = LoadedVariant(first.path());
  SaveVariant(loaded, second.path(), fixed);

  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
    EXPECT_EQ(ReadBytes(second.path() + file), ReadBytes(first.path() + file)) << file;
  }
  // Equal files alone would not show a value that is lost in the same way by both saves; comparing
  // the variants does.
  EXPECT_EQ(loaded, original);
}

// A variant kept in a synced folder through links: the saves reach the
// synced files, and the links stay links.
TEST(SaveVariantTest, FilesThatAreLinksAreWrittenThroughTheLinks) {
  TempFolder temp;
  const std::string synced = temp.path() + "synced/";
  const std::string folder = temp.path() + "Var1/";
  fs::create_directory(synced);
  fs::create_directory(folder);
  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
    // All three files get the same old text, so any of them that the save missed would still hold
    // it.
    WriteBytes(synced + file, "[CONST]\r\nGAME=old\r\n");
    // A relative link is resolved from the folder it lies in, here Var1, so its text has to climb
    // one level first.
    fs::create_symlink(std::string("../synced/") + file, folder + file);
  }
  SavedVariant variant;
  FillVariant(variant);

  SaveVariant(variant, folder, CountingClock().clock());

  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
    // A save that renames a new file over the link would leave a regular file here and the synced
    // copy out of date.
    EXPECT_TRUE(fs::is_symlink(folder + file)) << file;
    EXPECT_EQ(ReadBytes(folder + file), ReadBytes(synced + file)) << file;
  }
  EXPECT_NE(ReadBytes(synced + "Tovrask.ini").find("GAME=\xC8\xE3\xF0\xE0 1\r\n"),
            std::string::npos);
  // The first row is 8 characters and its line end 2, which makes the 10 bytes compared.
  EXPECT_EQ(ReadBytes(synced + "Result.txt").substr(0, 10), "Date : x\r\n");
  EXPECT_EQ(ReadBytes(synced + "COL_CAP.txt"),
            "ON 1 COL = 5\r\n;\xEA\xEE\xEC\xEC\xE5\xED\xF2\r\n\r\n");
}

TEST(SaveVariantTest, MissingFolderFailsAtTheFirstKey) {
  TempFolder temp;
  const std::string missing = temp.path() + "missing/";
  SavedVariant variant;
  FillVariant(variant);
  CountingClock clock;

  EXPECT_EQ(testing::ErrorOf([&] { SaveVariant(variant, missing, clock.clock()); }),
            ("Unable to write to " + missing + "Tovrask.ini"));
  // The one write of the settings file holds the date; the label's reading is never made.
  EXPECT_EQ(clock.readings, 1) << "stopped before the label's date";
  // The date in the variant changes only with a successful save, so it does not claim a
  // calculation date that never reached the disk.
  EXPECT_EQ(variant.date, SavedVariant{}.date) << "the date stays as it was";
  // SaveVariant does not create its folder. A caller has to run ForceDirs on the path first, as
  // the next test does.
  EXPECT_FALSE(fs::exists(missing));
}

// Game and planet names are Windows-1251 texts; the folders and files on disk
// carry the same names in the file system's UTF-8, so a Russian game name is a
// readable folder, and the variant loads back from it.
TEST(SaveVariantTest, RussianNamesBecomeUtf8FolderAndFileNames) {
  TempFolder program;
  SavedVariant variant;
  const std::string game = "\xC8\xE3\xF0\xE0";  // "Игра" in Windows-1251
  variant.Text(Field::Game) = game;
  variant.Text(Field::PlanetName) = "\xD1\xE0\xF0\xE3\xEE\xED\xE0";  // "Саргона"
  // With "0" the planet's name becomes the folder's name; a positive number would give "#" and
  // digits, with no Russian letters to check.
  variant.Text(Field::Planet) = "0";
  variant.Text(Field::Variant) = "2";
  // The path is still in Windows-1251 here, and the same string goes to ForceDirs, SaveVariant and
  // the load below. The change to UTF-8 happens inside them, so a caller must not convert the path
  // itself.
  const std::string folder = BuildVariantPath(variant, program.path());
  ForceDirs(folder);
  SaveVariant(variant, folder, CountingClock().clock());

  // The expected path is spelled out in UTF-8 and not taken from the program's own conversion,
  // which would hide a mistake shared by writing and reading.
  const std::string onDisk = program.path() +
                             "!\u0418\u0433\u0440\u0430/"
                             "\u0421\u0430\u0440\u0433\u043E\u043D\u0430/Var2/";
  EXPECT_TRUE(fs::is_regular_file(onDisk + "Tovrask.ini"));
  // Only names on disk are converted. The text inside the settings file stays in Windows-1251,
  // byte for byte as in the field.
  EXPECT_NE(ReadBytes(onDisk + "Tovrask.ini").find("GAME=" + game + "\r\n"), std::string::npos);

  EXPECT_EQ(LoadedVariant(folder).Text(Field::Game), game);
}

}  // namespace
}  // namespace tovrask
