// The window's sequences and commands over a saved variant and real program
// and variant folders: creation, the end of a calculation, loading a
// variant, Save As, the tidying of the inputs and the closing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "engine/run.h"
#include "storage/ini.h"
#include "storage/session.h"
#include "storage/variant.h"
#include "storage/variant_files.h"
#include "tests/common/error_of.h"
#include "tests/common/test_files.h"
#include "text/errors.h"
#include "text/program_facts.h"
#include "text/report.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

// Runs the window's sequences against real temporary folders and checks both the values in memory
// and the files left on disk. The fixture holds what a running window holds: the shown variant,
// the application context, the environment with its clock, and the last report. A test may first
// lay files in the program folder, then calls Create, which fills the context and the shown
// variant. It then edits fields, calculates, loads or saves, and often ends with CloseSequence.
// The clock counts its readings, so a date such as T2 tells which step wrote it. Two tests stand
// outside the fixture and work on values alone.
std::string JoinCrLf(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Every file below `root` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  // The keys are full paths, so two snapshots of the same root compare equal only if no file was
  // added, removed or altered between them.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Folders are skipped, so an empty folder left behind does not show up in a comparison.
    if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

// Gives names relative to `root`, for checks of which files exist whatever their bytes. `root`
// must end with a slash: the cut is by length, and without the slash the names would start with
// one.
std::set<std::string> FilesBelow(const std::string& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(entry.path().string().substr(root.size()));
  }
  return files;
}

// A program folder of its own per test, the variant created on it, and a clock
// whose readings are told apart ("T1", "T2", ...).
class SessionTest : public ::testing::Test {
 protected:
  // Makes an empty program folder one level below the temporary root, so that tests can put other
  // folders beside it without mixing them into the program's files.
  void SetUp() override {
    programDir_ = root_ + "prog/";
    fs::create_directory(programDir_);
    // Each call advances the counter, so the dates depend on how many readings came before. An
    // added or dropped reading in the sequences shifts the expected T1, T2 and T3 in the closing
    // tests.
    env_.now = [this] { return std::string("T").append(std::to_string(++readings_)); };
  }

  // The value shows what the load could read, then the load's error is thrown.
  void Create() {
    // The variant is stored before the error is thrown, so a test that catches the error can still
    // check the defaults shown in its place.
    const VariantLoad load = CreateSequence(app_, programDir_);
    variant_ = load.variant;
    if (load.error) throw *load.error;
  }

  // Throws before a variant is returned. The assignment in Load is then not reached, and a refused
  // load leaves variant_ with the edits it had, unlike Create.
  static SavedVariant Loaded(const VariantLoad& load) {
    if (load.error) throw *load.error;
    return load.variant;
  }

  void Load(const std::string& folder) {
    variant_ = Loaded(LoadVariantCommand(app_, env_, folder));
  }

  // Size 1000, Res 10, Pop 1000: 11 computed turns, fully built.
  void TypeFirstExample() {
    // Size and Res are not set here: they stay at the 1000 and 10 that Create supplies, so Create
    // has to run first. The dot in the planet name is there to show where names are altered: the
    // folder becomes Alpha_C, while the report file keeps Alpha.C.
    variant_.Text(Field::Game) = "game1";
    variant_.Text(Field::Planet) = "0";
    variant_.Text(Field::PlanetName) = "Alpha.C";
    variant_.Text(Field::Variant) = "1";
    variant_.Text(Field::Pop) = "1000";
    // Drops the default orders, so that the table depends on the typed quantities alone.
    variant_.schedule.clear();
  }

  // The table goes into variant_ and the variant folder into app_; the report is the part kept
  // here. If the command throws, report_ keeps its earlier value.
  void Calculate() { report_ = CalculateCommand(variant_, app_, env_).report; }

  // Spelled out rather than computed, so it checks the naming rule: "!" and the game, the planet
  // name with its dot as an underscore, then "Var" and the variant number. It fits only the fields
  // that TypeFirstExample types.
  std::string VariantFolder() const { return programDir_ + "!game1/Alpha_C/Var1/"; }

  // Has to stay declared before root_, which is initialised from it; members are initialised in
  // the order of their declaration.
  testing::TempFolder temp_{"tovrask-session"};
  const std::string root_ = temp_.path();
  std::string programDir_;
  SavedVariant variant_;
  Lines report_;
  AppContext app_;
  Environment env_;
  int readings_ = 0;
};

TEST_F(SessionTest, CreationOnAnEmptyFolderShowsTheStartValues) {
  // A value that creation must overwrite; otherwise the 2500 below could simply be the context's
  // own initial value.
  app_.maxSizePlanet = 1;
  Create();
  EXPECT_EQ(app_.programDir, programDir_);
  EXPECT_EQ(app_.maxSizePlanet, 2500);
  EXPECT_EQ(variant_.Text(Field::Game), "EmptyGame");
  EXPECT_EQ(variant_.Text(Field::Variant), "1");
  EXPECT_EQ(ColumnHeaderTitle(variant_.terraforming),
            "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ((kDateLabelPrefix + variant_.date), "Date of Calculating=...");
  EXPECT_EQ(variant_.schedule, (Lines{"ON 0 COL = 0", "ON 0 CAP = 0"}));
  // Creation reads and fills in defaults but writes no file, which later tests rely on when they
  // expect an untouched folder.
  EXPECT_TRUE(fs::is_empty(programDir_));
}

// The window starts on a program folder whose settings file is a FIFO: it
// says so, shows the defaults, and its closing never writes over the FIFO.
TEST_F(SessionTest, CreationOnASettingsFileThatCannotBeReadShowsTheDefaultsAndTheError) {
  const std::string ini = programDir_ + "Tovrask.ini";
  // Opening a FIFO for reading normally waits for a writer, so a load that simply opened it would
  // hang here. The assertion stops the test if the FIFO could not be made, as nothing after it
  // would mean anything.
  ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0);
  WriteBytes(programDir_ + "COL_CAP.txt", "ON 3 CAP = 7\r\n");
  // Marks the old value, to show that the defaults replace it even though creation ends in an
  // error.
  variant_.Text(Field::Game) = "before";
  EXPECT_EQ(testing::ErrorOf([&] { Create(); }), "Cannot open file " + ini);
  EXPECT_EQ(app_.maxSizePlanet, 2500);
  EXPECT_EQ(variant_.Text(Field::Game), "EmptyGame");
  EXPECT_EQ(variant_.Text(Field::Size), "1000");
  EXPECT_EQ(ColumnHeaderTitle(variant_.terraforming),
            "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  // The schedule is still read from its own file: the fault in the settings file does not cost the
  // user the orders.
  EXPECT_EQ(variant_.schedule, Lines{"ON 3 CAP = 7"});

  EXPECT_THROW(CloseSequence(variant_, app_, env_), TovraskError);
  EXPECT_TRUE(fs::is_fifo(ini));
  EXPECT_EQ(ReadBytes(programDir_ + "COL_CAP.txt"), "ON 3 CAP = 7\r\n");
}

TEST_F(SessionTest, CreationReadsTheSizeLimitAndTheTerraformingBox) {
  // The spaces around 3000.5 are part of the case: the number must be read in spite of them.
  WriteBytes(programDir_ + "Tovrask.ini",
             "[COMMON]\r\nMaxSizePlanet= 3000.5 \r\n[CONDITIONS]\r\nYesTerraforming=1\r\n");
  Create();
  EXPECT_EQ(app_.maxSizePlanet, 3000.5);
  EXPECT_TRUE(variant_.terraforming);
  EXPECT_EQ(ColumnHeaderTitle(variant_.terraforming),
            "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |");
}

TEST_F(SessionTest, ClosingWritesTheProgramKeysThenTheInputs) {
  WriteBytes(programDir_ + "Tovrask.ini", "[COMMON]\r\nMaxSizePlanet=3000\r\n");
  Create();
  // The close takes three clock readings: T1 for QuitFromPrg, T2 for DateOfCalc in the file, and
  // T3 for the date shown in the variant afterwards.
  CloseSequence(variant_, app_, env_);

  const std::string ini = ReadBytes(programDir_ + "Tovrask.ini");
  // Cuts the text before the inputs' section, so this comparison covers the program-wide keys
  // alone. The limit read as 3000 is written back with two decimals, as 3000.00.
  EXPECT_EQ(ini.substr(0, ini.find("[CONST]")),
            "[COMMON]\r\nMaxSizePlanet=3000.00\r\nQuitFromPrg=T1\r\n"
            "[VERSION]\r\nNamePrg=Tovrask.exe\r\nVersion=1.02 (11.08.2001)\r\nCopyRight=" +
                std::string(kMakerCopyright) + "\r\ne-mail=" + kMakerEmail +
                "\r\nhttp=" + kMakerWeb + "\r\n");
  EXPECT_NE(ini.find("DateOfCalc=T2\r\n"), std::string::npos);
  EXPECT_EQ((kDateLabelPrefix + variant_.date), "Date of Calculating=T3");
  EXPECT_EQ(FilesBelow(programDir_),
            (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt"}));
}

// The closing sequence writes the program's settings file once, with the
// bytes of the key-by-key writes: the program-wide keys, then the inputs.
TEST_F(SessionTest, ClosingWritesTheSettingsFileOnceWithTheKeyByKeyBytes) {
  // A comment, spaces around "=", a blank line and sections in an unusual order: details that a
  // single combined write could disturb although the keys come out right.
  const std::string before =
      "; kept\r\n[CONST]\r\nGAME = game1\r\nTURN=0x10\r\n\r\n[VERSION]\r\nVersion=0.9\r\n"
      "[COMMON]\r\nMaxSizePlanet=3000\r\n";
  WriteBytes(programDir_ + "Tovrask.ini", before);
  Create();
  variant_.terraforming = true;
  CloseSequence(variant_, app_, env_);

  // Lies beside the program folder, starting from the same bytes, so the writes below build the
  // expected file without touching the real one.
  const std::string reference = root_ + "Tovrask.ini";
  WriteBytes(reference, before);
  const std::pair<const char*, std::string> programKeys[] = {
      {"MaxSizePlanet", "3000.00"}, {"QuitFromPrg", "T1"},          {"NamePrg", kProgramFileName},
      {"Version", kProgramVersion}, {"CopyRight", kMakerCopyright}, {"e-mail", kMakerEmail},
      {"http", kMakerWeb}};
  for (const auto& [key, value] : programKeys) {
    // The keys are C strings; without the conversion, == would compare their addresses instead of
    // their text.
    const bool common = std::string(key) == "MaxSizePlanet" || std::string(key) == "QuitFromPrg";
    IniWriteStr(reference, common ? "COMMON" : "VERSION", key, value);
  }
  const std::pair<const char*, Field> inputs[] = {
      {"GAME", Field::Game},       {"TURN", Field::Turn},
      {"PLANET", Field::Planet},   {"PLANET_NAME", Field::PlanetName},
      {"VARIANT", Field::Variant}, {"SIZE", Field::Size},
      {"RES", Field::Res},         {"POP", Field::Pop},
      {"COL", Field::Col},         {"IND", Field::Ind},
      {"CAP", Field::Cap}};
  for (const auto& [key, field] : inputs)
    IniWriteStr(reference, "CONST", key, variant_.Text(field));
  // The second reading, after the T1 written to QuitFromPrg.
  IniWriteStr(reference, "CONST", "DateOfCalc", "T2");
  IniWriteBool(reference, "CONDITIONS", "YesTerraforming", true);
  IniWriteBool(reference, "CONDITIONS", "YesSaveInfoInSubDir", false);

  EXPECT_EQ(ReadBytes(programDir_ + "Tovrask.ini"), ReadBytes(reference));
}

TEST_F(SessionTest, EndOfCalculationWithoutAutoSaveStillSetsTheVariantFolder) {
  Create();
  TypeFirstExample();
  Calculate();

  // The folder is worked out although nothing is saved there; the close can then use it if
  // auto-save is switched on later.
  EXPECT_EQ(app_.variantDir, VariantFolder());
  // Index 20 is the row of turn 11: Pop 1000.00, Col 110.00, L 1000.00, IND 1000.00 and CAP
  // 174.39. With at(), a shorter table fails the test instead of reading past its end.
  EXPECT_EQ(variant_.table.at(20), "  11 1000.00  110.00 1000.00 1000.00  174.39");
  EXPECT_EQ(ReadBytes(programDir_ + "Result.txt"), JoinCrLf(variant_.table));
  EXPECT_EQ(FilesBelow(programDir_),
            (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt"}));
}

TEST_F(SessionTest, EndOfCalculationWithAutoSaveFillsTheVariantFolder) {
  Create();
  TypeFirstExample();
  variant_.autoSave = true;
  Calculate();

  const std::string variant = "!game1/Alpha_C/Var1/";
  EXPECT_EQ(FilesBelow(programDir_),
            (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt",
                                   variant + "Tovrask.ini", variant + "COL_CAP.txt",
                                   variant + "Result.txt", variant + "Alpha.C(game1).txt"}));
  EXPECT_EQ(ReadBytes(VariantFolder() + "Alpha.C(game1).txt"), JoinCrLf(report_));
  EXPECT_EQ(ReadBytes(VariantFolder() + "Result.txt"), ReadBytes(programDir_ + "Result.txt"));
  const std::string variantIni = ReadBytes(VariantFolder() + "Tovrask.ini");
  // The copy in the variant folder carries the inputs but not the program-wide section that the
  // program folder's file has.
  EXPECT_EQ(variantIni.find("[COMMON]"), std::string::npos);
  EXPECT_NE(variantIni.find("YesSaveInfoInSubDir=1\r\n"), std::string::npos);
}

TEST_F(SessionTest, FaultyNumberFieldChangesAndSavesNothing) {
  Create();
  TypeFirstExample();
  // The second character is the letter O, not a zero, so the field looks like 10 but is no number.
  variant_.Text(Field::Res) = "1O";
  // The outer spaces must still be there after the failure, which shows that a refused calculation
  // does not even tidy the fields.
  variant_.Text(Field::PlanetName) = "  Alpha.C  ";
  variant_.autoSave = true;
  variant_.table = Lines({"previous table"});

  EXPECT_EQ(testing::ErrorOf([&] { Calculate(); }), "'1O' is not a valid floating point value");
  EXPECT_EQ(variant_.table, Lines{"previous table"});
  EXPECT_EQ(variant_.Text(Field::PlanetName), "  Alpha.C  ");
  EXPECT_EQ(app_.variantDir, "");
  EXPECT_TRUE(fs::is_empty(programDir_));
}

TEST_F(SessionTest, VariantFolderThatCannotBeCreatedFailsAfterTheProgramFolder) {
  Create();
  TypeFirstExample();
  variant_.autoSave = true;
  // A plain file occupies the name of the game's folder, so no folder can be created below it. The
  // program folder is written first and therefore already holds the new table when the error
  // comes.
  WriteBytes(programDir_ + "!game1", "a file where the game's folder should be");

  EXPECT_EQ(testing::ErrorOf([&] { Calculate(); }),
            ("Unable to write to " + VariantFolder() + "Tovrask.ini"));
  EXPECT_EQ(ReadBytes(programDir_ + "Result.txt"), JoinCrLf(variant_.table));
}

// A calculation made while auto-save was off is kept at the close once auto-save
// is on, dated as its table: the moment of the calculation, not of the close.
TEST_F(SessionTest, ClosingKeepsACalculationMadeWhileAutoSaveWasOff) {
  Create();
  TypeFirstExample();
  Calculate();
  ASSERT_FALSE(fs::exists(VariantFolder()));
  // Read from the printed table before the close, since the close takes further clock readings and
  // redates the variant.
  const std::string calculatedAt = TableDate(variant_.table);
  variant_.autoSave = true;
  CloseSequence(variant_, app_, env_);

  // Three files, not four: the named report that a calculation with auto-save adds is not written
  // by the close.
  EXPECT_EQ(FilesBelow(VariantFolder()),
            (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt"}));
  EXPECT_EQ(ReadBytes(VariantFolder() + "Result.txt"), JoinCrLf(variant_.table));
  const SavedVariant kept = LoadHeldVariant(VariantFolder()).variant;
  EXPECT_EQ(kept.date, calculatedAt);
  EXPECT_TRUE(kept.autoSave);
  EXPECT_NE(LoadHeldVariant(programDir_).variant.date, calculatedAt)
      << "dated by its save at the close";
}

// What the closing would write into the folder of the last calculation when
// it is not a calculation of its inputs (a typo, a renamed game, an edited
// table) or is the very calculation the folder holds: the folder is left as it
// is, while the program's folder keeps every typed input.
TEST_F(SessionTest, ClosingLeavesTheVariantFolderWithoutANewCalculation) {
  struct CloseCase {
    const char* what;
    std::function<void(SavedVariant&)> change;
  };
  // Each case changes one thing after a saved calculation. Index 20 is again the row of turn 11,
  // and "5O" ends in the letter O.
  const CloseCase cases[] = {
      {.what = "a typo after the calculation",
       .change = [](SavedVariant& v) { v.Text(Field::Ind) = "5O"; }},
      {.what = "a renamed game",
       .change = [](SavedVariant& v) { v.Text(Field::Game) = "renamed"; }},
      {.what = "an edited table", .change = [](SavedVariant& v) { v.table[20] += " edited"; }},
      {.what = "no table", .change = [](SavedVariant& v) { v.table.clear(); }},
      {.what = "nothing changed", .change = [](SavedVariant&) {}},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(programDir_);
    fs::create_directory(programDir_);
    // Without a fresh context, the variant folder of the previous case would still be set.
    app_ = AppContext{};
    Create();
    TypeFirstExample();
    variant_.autoSave = true;
    Calculate();
    // Taken after the calculation and before the change, so any later difference comes from the
    // close.
    const std::map<std::string, std::string> before = Snapshot(VariantFolder());
    c.change(variant_);
    CloseSequence(variant_, app_, env_);

    EXPECT_EQ(Snapshot(VariantFolder()), before);
    // The program folder takes the other path: it stores the faulty, renamed or edited state as it
    // stands.
    EXPECT_EQ(LoadHeldVariant(programDir_).variant.Text(Field::Ind), variant_.Text(Field::Ind));
    EXPECT_EQ(LoadHeldVariant(programDir_).variant.Text(Field::Game), variant_.Text(Field::Game));
    EXPECT_EQ(LoadHeldVariant(programDir_).variant.table, variant_.table);
  }
}

// A plain look at a variant (loaded, then the window closed) rewrites nothing
// in its folder: its DateOfCalc stays the time of its calculation.
TEST_F(SessionTest, ClosingAfterALoadLeavesTheLoadedFolderAsItWas) {
  Create();
  TypeFirstExample();
  variant_.autoSave = true;
  Calculate();
  const std::map<std::string, std::string> before = Snapshot(VariantFolder());
  // Stands for a new start of the program: the variant folder is forgotten and becomes known again
  // through the load alone.
  app_ = AppContext{};
  Create();
  Load(VariantFolder());
  CloseSequence(variant_, app_, env_);
  EXPECT_EQ(Snapshot(VariantFolder()), before);
}

// The decision alone, on values: a calculation is written when the folder
// holds none or another one.
TEST(ClosingKeepsCalculationTest, OnlyANewCalculationOfTheInputs) {
  SavedVariant shown = DefaultVariant();
  shown.Text(Field::Pop) = "1000";
  CalcRequest request = RequestOf(shown, kDefaultMaxSizePlanet, '.');
  request.dateTime = "01.02.2026 10:00:00";
  // The table is printed from these very inputs, so table and fields agree; the cases below then
  // break that agreement or change what the folder holds.
  shown.table = PrintTable({request, shown.schedule}).table;
  EXPECT_TRUE(ClosingKeepsCalculation(std::nullopt, shown, kDefaultMaxSizePlanet, '.'));
  SavedVariant held = shown;
  // The date and the auto-save choice do not make another calculation: with only these two
  // changed, the folder already holds what is shown.
  held.date = "an older save";
  held.autoSave = !shown.autoSave;
  EXPECT_FALSE(ClosingKeepsCalculation(held, shown, kDefaultMaxSizePlanet, '.'));
  // The schedule is compared as text, so even an added comment line makes the held variant a
  // different one.
  held.schedule.push_back("; a note written since");
  EXPECT_TRUE(ClosingKeepsCalculation(held, shown, kDefaultMaxSizePlanet, '.'));
  // Another size limit prints another table only when terraforming: none here.
  EXPECT_TRUE(ClosingKeepsCalculation(std::nullopt, shown, 3000, '.'));
  SavedVariant typo = shown;
  typo.Text(Field::Pop) = "1O00";
  EXPECT_FALSE(ClosingKeepsCalculation(std::nullopt, typo, kDefaultMaxSizePlanet, '.'));
  // With '.' as the decimal separator, "1000,5" is not a number, so there is no calculation to
  // keep.
  SavedVariant comma = shown;
  comma.Text(Field::Pop) = "1000,5";
  EXPECT_FALSE(ClosingKeepsCalculation(std::nullopt, comma, kDefaultMaxSizePlanet, '.'));
}

// A variant folder that is not known yet is empty: nothing may land in the
// working folder either, where a relative path would put it.
TEST_F(SessionTest, ClosingWritesNoVariantFolderUnlessBothAreSet) {
  struct CloseCase {
    bool autoSave;
    bool calculated;
  };
  const std::string work = root_ + "work/";
  fs::create_directory(work);
  const fs::path previous = fs::current_path();
  // The working folder belongs to the whole process, so it must be put back before other tests
  // run.
  fs::current_path(work);
  // Restores the folder when the test body is left, even by an exception thrown from Create or
  // Calculate.
  struct Back {
    fs::path to;
    ~Back() { fs::current_path(to); }
  } back{previous};
  // In the first case auto-save is on but the folder is still empty text, so a file name appended
  // to it would be relative and land in `work`. In the second the folder is known but auto-save is
  // off.
  for (CloseCase c : {CloseCase{.autoSave = true, .calculated = false},
                      CloseCase{.autoSave = false, .calculated = true}}) {
    SCOPED_TRACE(std::to_string(c.autoSave) + " " + std::to_string(c.calculated));
    fs::remove_all(programDir_);
    fs::create_directory(programDir_);
    app_ = AppContext{};
    Create();
    TypeFirstExample();
    if (c.calculated) Calculate();
    // Set after the calculation, so that the calculation itself runs with the default choice and
    // the close alone is under test.
    variant_.autoSave = c.autoSave;
    CloseSequence(variant_, app_, env_);
    EXPECT_EQ(FilesBelow(programDir_),
              (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt"}));
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_EQ(FilesBelow(root_).size(), 3u) << "nothing beside the program folder";
  }
}

TEST_F(SessionTest, LoadingAnotherFolderMakesItTheProgramFoldersState) {
  const std::string other = root_ + "other/";
  fs::create_directory(other);
  WriteBytes(other + "Tovrask.ini", "[CONST]\r\nGAME=far\r\nVARIANT=4\r\n");
  WriteBytes(other + "Result.txt", "far table\r\n");
  Create();

  Load(other);

  EXPECT_EQ(app_.variantDir, other);
  EXPECT_EQ(variant_.Text(Field::Game), "far");
  EXPECT_EQ(variant_.table, Lines{"far table"});
  // TURN is missing from the loaded file, and is saved into the program folder with its default of
  // 0.
  EXPECT_NE(ReadBytes(programDir_ + "Tovrask.ini").find("GAME=far\r\nTURN=0\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadBytes(programDir_ + "Result.txt"), "far table\r\n");
  EXPECT_EQ(ReadBytes(programDir_ + "COL_CAP.txt"), "ON 0 COL = 0\r\nON 0 CAP = 0\r\n");
  // The missing schedule is filled in for the program folder but not added to the folder that was
  // loaded.
  EXPECT_EQ(FilesBelow(other), (std::set<std::string>{"Tovrask.ini", "Result.txt"}));
}

TEST_F(SessionTest, LoadingTheProgramFolderDiscardsEditsAndForgetsTheVariant) {
  Create();
  TypeFirstExample();
  Calculate();
  const std::string savedIni = ReadBytes(programDir_ + "Tovrask.ini");
  variant_.Text(Field::Game) = "unsaved edit";

  Load(programDir_);

  EXPECT_EQ(app_.variantDir, "");
  EXPECT_EQ(variant_.Text(Field::Game), "game1");
  // DateOfCalc takes a clock reading when saved, so a second save would change these bytes.
  EXPECT_EQ(ReadBytes(programDir_ + "Tovrask.ini"), savedIni) << "nothing is saved";
}

TEST_F(SessionTest, LoadingComparesTheFolderTextExactly) {
  WriteBytes(programDir_ + "COL_CAP.txt", "ON 1 COL = 1\r\n");
  Create();
  // The same folder on disk under another spelling. The comparison is of text, so it counts as
  // another folder and is saved as one.
  const std::string sameFolderOtherText = root_ + "prog/./";
  Load(sameFolderOtherText);
  EXPECT_EQ(app_.variantDir, sameFolderOtherText);
  EXPECT_TRUE(fs::exists(programDir_ + "Tovrask.ini")) << "saved as another folder's state";
}

// A folder without any of the three files is no variant: loading it would
// reset every input and save the defaults over the program folder's work.
TEST_F(SessionTest, AFolderWithoutAVariantIsRefusedAndChangesNothing) {
  Create();
  TypeFirstExample();
  Calculate();
  const std::string empty = root_ + "empty/";
  fs::create_directories(empty + "sub");  // a folder of its own is no variant file
  const std::set<std::string> savedFiles = FilesBelow(programDir_);
  const std::string savedIni = ReadBytes(programDir_ + "Tovrask.ini");
  const std::string savedTable = ReadBytes(programDir_ + "Result.txt");
  const std::string variantBefore = app_.variantDir;
  // An edit found nowhere on disk: if a refused load replaced the variant, this text would be
  // lost.
  variant_.Text(Field::Cap) = "typed, not saved";

  EXPECT_EQ(testing::ErrorOf([&] { Load(empty); }), "No saved variant in " + empty);
  EXPECT_EQ(variant_.Text(Field::Cap), "typed, not saved");
  EXPECT_EQ(variant_.Text(Field::Game), "game1");
  EXPECT_EQ(app_.variantDir, variantBefore);
  EXPECT_EQ(FilesBelow(programDir_), savedFiles);
  EXPECT_EQ(ReadBytes(programDir_ + "Tovrask.ini"), savedIni);
  EXPECT_EQ(ReadBytes(programDir_ + "Result.txt"), savedTable);

  // A settings file that cannot be read (a folder of its name) refuses the
  // load with its error, before anything changes.
  const std::string unreadable = root_ + "unreadable/";
  fs::create_directories(unreadable + "Tovrask.ini");
  // A readable schedule does not rescue the load: the folder counts as a variant, but its settings
  // file still has to be readable.
  WriteBytes(unreadable + "COL_CAP.txt", "ON 1 COL = 5\r\n");
  EXPECT_EQ(testing::ErrorOf([&] { Load(unreadable); }),
            "Cannot open file " + unreadable + "Tovrask.ini");
  EXPECT_EQ(variant_.Text(Field::Cap), "typed, not saved");
  EXPECT_EQ(app_.variantDir, variantBefore);
  EXPECT_EQ(ReadBytes(programDir_ + "Tovrask.ini"), savedIni);

  // Any one of the three files makes a variant, loaded with defaults for the rest.
  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
    const std::string one = root_ + "one-" + file + "/";
    fs::create_directory(one);
    // An empty section gives the settings file no values; in the other two files it is just a line
    // of text. Cap then falls back to "0", replacing the typed text above.
    WriteBytes(one + file, "[CONST]\r\n");
    EXPECT_NO_THROW(Load(one)) << file;
    EXPECT_EQ(app_.variantDir, one) << file;
    EXPECT_EQ(variant_.Text(Field::Cap), "0") << file;
  }
}

TEST_F(SessionTest, SaveAsWritesTheTableAndTheSchedule) {
  Create();
  variant_.table = Lines({"loaded table", "footer"});
  // One order with outer spaces and one line of spaces: the report trims the first and leaves out
  // the second.
  variant_.schedule = Lines({"  ON 1 COL = 2  ", "   "});
  const std::string path = root_ + "report.txt";

  SaveAsCommand(variant_, path, report_);

  const Lines expected = SaveAsReport({"loaded table", "footer"}, {"  ON 1 COL = 2  ", "   "});
  EXPECT_EQ(report_, expected);
  EXPECT_EQ(ReadBytes(path), JoinCrLf(expected));
  // The literal text fixes the layout itself; the comparison above would still pass if
  // SaveAsReport and the command changed together.
  EXPECT_EQ(ReadBytes(path),
            "loaded table\r\nfooter\r\n\r\n     GRAPHIC (COL,CAP)\r\n"
            "---------------------------\r\nON 1 COL = 2\r\n---------------------------\r\n");
}

TEST_F(SessionTest, SaveAsIntoAMissingFolderFailsWithTheReportBuilt) {
  Create();
  variant_.table = Lines({"table"});
  const std::string path = root_ + "missing/report.txt";
  EXPECT_EQ(testing::ErrorOf([&] { SaveAsCommand(variant_, path, report_); }),
            ("Cannot create file " + path));
  // The report is filled before the file is opened, so it is available even when the save fails.
  EXPECT_EQ(report_.at(0), "table");
}

TEST(TidyInputsTest, TrimsTheEditsAndFillsEmptyFields) {
  struct TidyCase {
    Field field;
    const char* typed;
    const char* tidied;
  };
  // Only spaces are trimmed, so a leading tab stays. Variant is filled when empty but otherwise
  // keeps its spaces, and "abc" passes because tidying does not check numbers.
  const TidyCase cases[] = {
      {.field = Field::Game, .typed = "  game  ", .tidied = "game"},
      {.field = Field::Game, .typed = "   ", .tidied = "EmptyGame"},
      {.field = Field::PlanetName, .typed = " ", .tidied = "None"},
      {.field = Field::PlanetName, .typed = "\tx ", .tidied = "\tx"},
      {.field = Field::Size, .typed = "", .tidied = "1000"},
      {.field = Field::Res, .typed = "  ", .tidied = "10"},
      {.field = Field::Pop, .typed = " 5 ", .tidied = "5"},
      {.field = Field::Col, .typed = "", .tidied = "0"},
      {.field = Field::Ind, .typed = "", .tidied = "0"},
      {.field = Field::Cap, .typed = " ", .tidied = "0"},
      {.field = Field::Planet, .typed = "", .tidied = "0"},
      {.field = Field::Turn, .typed = "", .tidied = "0"},
      {.field = Field::Variant, .typed = "", .tidied = "0"},
      {.field = Field::Variant, .typed = " 2 ", .tidied = " 2 "},
      {.field = Field::Size, .typed = "abc", .tidied = "abc"},
  };
  for (const TidyCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    SavedVariant variant;
    // A marker that tidying has no reason to change, so the loop at the end can show that the
    // other fields were left alone.
    for (Field field : kAllFields) variant.Text(field) = "kept";
    variant.Text(c.field) = c.typed;
    TidyInputs(variant);
    EXPECT_EQ(variant.Text(c.field), c.tidied);
    for (Field field : kAllFields) {
      if (field == c.field) continue;
      EXPECT_EQ(variant.Text(field), "kept");
    }
  }
}

}  // namespace
}  // namespace tovrask
