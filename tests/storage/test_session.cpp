// The window's sequences and commands over a window held in memory and real
// program and variant folders: creation, the end of a calculation, loading a
// variant, Save As, the tidying of the inputs and the closing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/run.h"
#include "storage/ini.h"
#include "storage/session.h"
#include "storage/variant.h"
#include "storage/window_state.h"
#include "tests/common/test_files.h"
#include "text/errors.h"
#include "text/program_facts.h"
#include "text/report.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

std::string JoinCrLf(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::set<std::string> FilesBelow(const std::string& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(entry.path().string().substr(root.size()));
  }
  return files;
}

// A program folder of its own per test, a window created on it, and a clock
// whose readings are told apart ("T1", "T2", ...).
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    programDir_ = root_ + "prog/";
    fs::create_directory(programDir_);
    env_.now = [this] { return std::string("T").append(std::to_string(++readings_)); };
  }

  void Create() { CreateSequence(window_, app_, programDir_); }

  // Size 1000, Res 10, Pop 1000: 11 computed turns, fully built.
  void TypeFirstExample() {
    window_.SetText(Field::Edit2, "game1");
    window_.SetText(Field::SEPlanet, "0");
    window_.SetText(Field::EditNameP, "Alpha.C");
    window_.SetText(Field::SEVar, "1");
    window_.SetText(Field::EditPop, "1000");
    window_.Memo(MemoId::Memo2).Clear();
  }

  void Calculate() { CalculateCommand(window_, app_, env_, CalculateHooks{}); }

  std::string VariantFolder() const { return programDir_ + "!game1/Alpha_C/Var1/"; }

  testing::TempFolder temp_{"tovrask-session"};
  const std::string root_ = temp_.path();
  std::string programDir_;
  MemoryWindowState window_;
  AppContext app_;
  Environment env_;
  int readings_ = 0;
};

TEST_F(SessionTest, CreationOnAnEmptyFolderShowsTheStartValues) {
  app_.maxSizePlanet = 1;
  Create();
  EXPECT_EQ(app_.programDir, programDir_);
  EXPECT_EQ(app_.maxSizePlanet, 2500);
  EXPECT_EQ(window_.Text(Field::Edit2), "EmptyGame");
  EXPECT_EQ(window_.Text(Field::SEVar), "1");
  EXPECT_EQ(window_.ColumnHeader(), "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(window_.DateLabel(), "Date of Calculating=...");
  EXPECT_EQ(window_.Memo(MemoId::Memo2).All(), (Lines{"ON 0 COL = 0", "ON 0 CAP = 0"}));
  EXPECT_TRUE(fs::is_empty(programDir_));
}

// The window starts on a program folder whose settings file is a FIFO: it
// says so, shows the defaults, and its closing never writes over the FIFO.
TEST_F(SessionTest, CreationOnASettingsFileThatCannotBeReadShowsTheDefaultsAndTheError) {
  const std::string ini = programDir_ + "Tovrask.ini";
  ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0);
  WriteBytes(programDir_ + "COL_CAP.txt", "ON 3 CAP = 7\r\n");
  window_.SetText(Field::Edit2, "before");
  try {
    Create();
    ADD_FAILURE() << "a FIFO was read as the settings file";
  } catch (const TovraskError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + ini);
  }
  EXPECT_EQ(app_.maxSizePlanet, 2500);
  EXPECT_EQ(window_.Text(Field::Edit2), "EmptyGame");
  EXPECT_EQ(window_.Text(Field::EditSize), "1000");
  EXPECT_EQ(window_.ColumnHeader(), "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(window_.Memo(MemoId::Memo2).All(), Lines{"ON 3 CAP = 7"});

  EXPECT_THROW(CloseSequence(window_, app_, env_), TovraskError);
  EXPECT_TRUE(fs::is_fifo(ini));
  EXPECT_EQ(ReadBytes(programDir_ + "COL_CAP.txt"), "ON 3 CAP = 7\r\n");
}

TEST_F(SessionTest, CreationReadsTheSizeLimitAndTheTerraformingBox) {
  WriteBytes(programDir_ + "Tovrask.ini",
             "[COMMON]\r\nMaxSizePlanet= 3000.5 \r\n[CONDITIONS]\r\nYesTerraforming=1\r\n");
  Create();
  EXPECT_EQ(app_.maxSizePlanet, 3000.5);
  EXPECT_TRUE(window_.Checked(Option::CheckBox1));
  EXPECT_EQ(window_.ColumnHeader(),
            "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |");
}

TEST_F(SessionTest, ClosingWritesTheProgramKeysThenTheInputs) {
  WriteBytes(programDir_ + "Tovrask.ini", "[COMMON]\r\nMaxSizePlanet=3000\r\n");
  Create();
  CloseSequence(window_, app_, env_);

  const std::string ini = ReadBytes(programDir_ + "Tovrask.ini");
  EXPECT_EQ(ini.substr(0, ini.find("[CONST]")),
            "[COMMON]\r\nMaxSizePlanet=3000.00\r\nQuitFromPrg=T1\r\n"
            "[VERSION]\r\nNamePrg=Tovrask.exe\r\nVersion=1.02 (11.08.2001)\r\nCopyRight=" +
                std::string(kMakerCopyright) + "\r\ne-mail=" + kMakerEmail +
                "\r\nhttp=" + kMakerWeb + "\r\n");
  EXPECT_NE(ini.find("DateOfCalc=T2\r\n"), std::string::npos);
  EXPECT_EQ(window_.DateLabel(), "Date of Calculating=T3");
  EXPECT_EQ(FilesBelow(programDir_),
            (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt"}));
}

// The closing sequence writes the program's settings file once, with the
// bytes of the key-by-key writes: the program-wide keys, then the inputs.
TEST_F(SessionTest, ClosingWritesTheSettingsFileOnceWithTheKeyByKeyBytes) {
  const std::string before =
      "; kept\r\n[CONST]\r\nGAME = game1\r\nTURN=0x10\r\n\r\n[VERSION]\r\nVersion=0.9\r\n"
      "[COMMON]\r\nMaxSizePlanet=3000\r\n";
  WriteBytes(programDir_ + "Tovrask.ini", before);
  Create();
  window_.SetChecked(Option::CheckBox1, true);
  CloseSequence(window_, app_, env_);

  const std::string reference = root_ + "Tovrask.ini";
  WriteBytes(reference, before);
  const std::pair<const char*, std::string> programKeys[] = {
      {"MaxSizePlanet", "3000.00"}, {"QuitFromPrg", "T1"},          {"NamePrg", kProgramFileName},
      {"Version", kProgramVersion}, {"CopyRight", kMakerCopyright}, {"e-mail", kMakerEmail},
      {"http", kMakerWeb}};
  for (const auto& [key, value] : programKeys) {
    const bool common = std::string(key) == "MaxSizePlanet" || std::string(key) == "QuitFromPrg";
    IniWriteStr(reference, common ? "COMMON" : "VERSION", key, value);
  }
  const std::pair<const char*, Field> inputs[] = {
      {"GAME", Field::Edit2},      {"TURN", Field::SETurn},
      {"PLANET", Field::SEPlanet}, {"PLANET_NAME", Field::EditNameP},
      {"VARIANT", Field::SEVar},   {"SIZE", Field::EditSize},
      {"RES", Field::EditRes},     {"POP", Field::EditPop},
      {"COL", Field::EditCOL},     {"IND", Field::EditIND},
      {"CAP", Field::EditCAP}};
  for (const auto& [key, field] : inputs) IniWriteStr(reference, "CONST", key, window_.Text(field));
  IniWriteStr(reference, "CONST", "DateOfCalc", "T2");
  IniWriteBool(reference, "CONDITIONS", "YesTerraforming", true);
  IniWriteBool(reference, "CONDITIONS", "YesSaveInfoInSubDir", false);

  EXPECT_EQ(ReadBytes(programDir_ + "Tovrask.ini"), ReadBytes(reference));
}

TEST_F(SessionTest, EndOfCalculationWithoutAutoSaveStillSetsTheVariantFolder) {
  Create();
  TypeFirstExample();
  Calculate();

  EXPECT_EQ(app_.variantDir, VariantFolder());
  EXPECT_EQ(window_.Memo(MemoId::Memo1).Line(20), "  11 1000.00  110.00 1000.00 1000.00  174.39");
  EXPECT_EQ(ReadBytes(programDir_ + "Result.txt"), JoinCrLf(window_.Memo(MemoId::Memo1).All()));
  EXPECT_EQ(FilesBelow(programDir_),
            (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt"}));
}

TEST_F(SessionTest, EndOfCalculationWithAutoSaveFillsTheVariantFolder) {
  Create();
  TypeFirstExample();
  window_.SetChecked(Option::CheckBox2, true);
  Calculate();

  const std::string variant = "!game1/Alpha_C/Var1/";
  EXPECT_EQ(FilesBelow(programDir_),
            (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt",
                                   variant + "Tovrask.ini", variant + "COL_CAP.txt",
                                   variant + "Result.txt", variant + "Alpha.C(game1).txt"}));
  EXPECT_EQ(ReadBytes(VariantFolder() + "Alpha.C(game1).txt"),
            JoinCrLf(window_.Memo(MemoId::Memo3).All()));
  EXPECT_EQ(ReadBytes(VariantFolder() + "Result.txt"), ReadBytes(programDir_ + "Result.txt"));
  const std::string variantIni = ReadBytes(VariantFolder() + "Tovrask.ini");
  EXPECT_EQ(variantIni.find("[COMMON]"), std::string::npos);
  EXPECT_NE(variantIni.find("YesSaveInfoInSubDir=1\r\n"), std::string::npos);
}

TEST_F(SessionTest, FaultyNumberFieldChangesAndSavesNothing) {
  Create();
  TypeFirstExample();
  window_.SetText(Field::EditRes, "1O");
  window_.SetText(Field::EditNameP, "  Alpha.C  ");
  window_.SetChecked(Option::CheckBox2, true);
  window_.Memo(MemoId::Memo1).Assign({"previous table"});

  try {
    Calculate();
    FAIL() << "a faulty field was calculated";
  } catch (const TovraskError& error) {
    EXPECT_STREQ(error.what(), "'1O' is not a valid floating point value");
  }
  EXPECT_EQ(window_.Memo(MemoId::Memo1).All(), Lines{"previous table"});
  EXPECT_EQ(window_.Text(Field::EditNameP), "  Alpha.C  ");
  EXPECT_EQ(app_.variantDir, "");
  EXPECT_TRUE(fs::is_empty(programDir_));
}

TEST_F(SessionTest, VariantFolderThatCannotBeCreatedFailsAfterTheProgramFolder) {
  Create();
  TypeFirstExample();
  window_.SetChecked(Option::CheckBox2, true);
  WriteBytes(programDir_ + "!game1", "a file where the game's folder should be");

  try {
    Calculate();
    FAIL() << "saved into a folder that cannot exist";
  } catch (const TovraskError& error) {
    EXPECT_STREQ(error.what(), ("Unable to write to " + VariantFolder() + "Tovrask.ini").c_str());
  }
  EXPECT_EQ(ReadBytes(programDir_ + "Result.txt"), JoinCrLf(window_.Memo(MemoId::Memo1).All()));
}

// Auto-save switched on after a calculation, and a game renamed afterwards:
// closing saves the changed inputs into the folder of the last calculation,
// without a report file.
TEST_F(SessionTest, ClosingSavesIntoTheFolderOfTheLastCalculation) {
  Create();
  TypeFirstExample();
  Calculate();
  window_.SetChecked(Option::CheckBox2, true);
  window_.SetText(Field::Edit2, "renamed");
  CloseSequence(window_, app_, env_);

  EXPECT_EQ(FilesBelow(VariantFolder()),
            (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt"}));
  EXPECT_NE(ReadBytes(VariantFolder() + "Tovrask.ini").find("GAME=renamed\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(programDir_ + "!renamed"));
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
  fs::current_path(work);
  struct Back {
    fs::path to;
    ~Back() { fs::current_path(to); }
  } back{previous};
  for (CloseCase c : {CloseCase{true, false}, CloseCase{false, true}}) {
    SCOPED_TRACE(std::to_string(c.autoSave) + " " + std::to_string(c.calculated));
    fs::remove_all(programDir_);
    fs::create_directory(programDir_);
    app_ = AppContext{};
    Create();
    TypeFirstExample();
    if (c.calculated) Calculate();
    window_.SetChecked(Option::CheckBox2, c.autoSave);
    CloseSequence(window_, app_, env_);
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

  LoadVariantCommand(window_, app_, env_, other);

  EXPECT_EQ(app_.variantDir, other);
  EXPECT_EQ(window_.Text(Field::Edit2), "far");
  EXPECT_EQ(window_.Memo(MemoId::Memo1).All(), Lines{"far table"});
  EXPECT_NE(ReadBytes(programDir_ + "Tovrask.ini").find("GAME=far\r\nTURN=0\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadBytes(programDir_ + "Result.txt"), "far table\r\n");
  EXPECT_EQ(ReadBytes(programDir_ + "COL_CAP.txt"), "ON 0 COL = 0\r\nON 0 CAP = 0\r\n");
  EXPECT_EQ(FilesBelow(other), (std::set<std::string>{"Tovrask.ini", "Result.txt"}));
}

TEST_F(SessionTest, LoadingTheProgramFolderDiscardsEditsAndForgetsTheVariant) {
  Create();
  TypeFirstExample();
  Calculate();
  const std::string savedIni = ReadBytes(programDir_ + "Tovrask.ini");
  window_.SetText(Field::Edit2, "unsaved edit");

  LoadVariantCommand(window_, app_, env_, programDir_);

  EXPECT_EQ(app_.variantDir, "");
  EXPECT_EQ(window_.Text(Field::Edit2), "game1");
  EXPECT_EQ(ReadBytes(programDir_ + "Tovrask.ini"), savedIni) << "nothing is saved";
}

TEST_F(SessionTest, LoadingComparesTheFolderTextExactly) {
  WriteBytes(programDir_ + "COL_CAP.txt", "ON 1 COL = 1\r\n");
  Create();
  const std::string sameFolderOtherText = root_ + "prog/./";
  LoadVariantCommand(window_, app_, env_, sameFolderOtherText);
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
  window_.SetText(Field::EditCAP, "typed, not saved");

  try {
    LoadVariantCommand(window_, app_, env_, empty);
    FAIL() << "loaded a folder without a variant";
  } catch (const TovraskError& error) {
    EXPECT_EQ(std::string(error.what()), "No saved variant in " + empty);
  }
  EXPECT_EQ(window_.Text(Field::EditCAP), "typed, not saved");
  EXPECT_EQ(window_.Text(Field::Edit2), "game1");
  EXPECT_EQ(app_.variantDir, variantBefore);
  EXPECT_EQ(FilesBelow(programDir_), savedFiles);
  EXPECT_EQ(ReadBytes(programDir_ + "Tovrask.ini"), savedIni);
  EXPECT_EQ(ReadBytes(programDir_ + "Result.txt"), savedTable);

  // A settings file that cannot be read (a folder of its name) refuses the
  // load with its error, before anything changes.
  const std::string unreadable = root_ + "unreadable/";
  fs::create_directories(unreadable + "Tovrask.ini");
  WriteBytes(unreadable + "COL_CAP.txt", "ON 1 COL = 5\r\n");
  try {
    LoadVariantCommand(window_, app_, env_, unreadable);
    FAIL() << "loaded a folder whose settings cannot be read";
  } catch (const TovraskError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + unreadable + "Tovrask.ini");
  }
  EXPECT_EQ(window_.Text(Field::EditCAP), "typed, not saved");
  EXPECT_EQ(app_.variantDir, variantBefore);
  EXPECT_EQ(ReadBytes(programDir_ + "Tovrask.ini"), savedIni);

  // Any one of the three files makes a variant, loaded with defaults for the rest.
  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
    const std::string one = root_ + "one-" + file + "/";
    fs::create_directory(one);
    WriteBytes(one + file, "[CONST]\r\n");
    EXPECT_NO_THROW(LoadVariantCommand(window_, app_, env_, one)) << file;
    EXPECT_EQ(app_.variantDir, one) << file;
    EXPECT_EQ(window_.Text(Field::EditCAP), "0") << file;
  }
}

TEST_F(SessionTest, SaveAsWritesTheTableAndTheSchedule) {
  Create();
  window_.Memo(MemoId::Memo1).Assign({"loaded table", "footer"});
  window_.Memo(MemoId::Memo2).Assign({"  ON 1 COL = 2  ", "   "});
  const std::string path = root_ + "report.txt";

  SaveAsCommand(window_, path);

  const Lines expected = SaveAsReport({"loaded table", "footer"}, {"  ON 1 COL = 2  ", "   "});
  EXPECT_EQ(window_.Memo(MemoId::Memo3).All(), expected);
  EXPECT_EQ(ReadBytes(path), JoinCrLf(expected));
  EXPECT_EQ(ReadBytes(path),
            "loaded table\r\nfooter\r\n\r\n     GRAPHIC (COL,CAP)\r\n"
            "---------------------------\r\nON 1 COL = 2\r\n---------------------------\r\n");
}

TEST_F(SessionTest, SaveAsIntoAMissingFolderFailsWithTheReportBuilt) {
  Create();
  window_.Memo(MemoId::Memo1).Assign({"table"});
  const std::string path = root_ + "missing/report.txt";
  try {
    SaveAsCommand(window_, path);
    FAIL() << "wrote into a missing folder";
  } catch (const TovraskError& error) {
    EXPECT_STREQ(error.what(), ("Cannot create file " + path).c_str());
  }
  EXPECT_EQ(window_.Memo(MemoId::Memo3).Line(0), "table");
}

TEST(TidyInputsTest, TrimsTheEditsAndFillsEmptyFields) {
  struct TidyCase {
    Field field;
    const char* typed;
    const char* tidied;
  };
  const TidyCase cases[] = {
      {Field::Edit2, "  game  ", "game"},
      {Field::Edit2, "   ", "EmptyGame"},
      {Field::EditNameP, " ", "None"},
      {Field::EditNameP, "\tx ", "\tx"},
      {Field::EditSize, "", "1000"},
      {Field::EditRes, "  ", "10"},
      {Field::EditPop, " 5 ", "5"},
      {Field::EditCOL, "", "0"},
      {Field::EditIND, "", "0"},
      {Field::EditCAP, " ", "0"},
      {Field::SEPlanet, "", "0"},
      {Field::SETurn, "", "0"},
      {Field::SEVar, "", "0"},
      {Field::SEVar, " 2 ", " 2 "},
      {Field::EditSize, "abc", "abc"},
  };
  for (const TidyCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    MemoryWindowState window;
    for (int f = 0; f < kFieldCount; ++f) window.SetText(static_cast<Field>(f), "kept");
    window.SetText(c.field, c.typed);
    TidyInputs(window);
    EXPECT_EQ(window.Text(c.field), c.tidied);
    for (int f = 0; f < kFieldCount; ++f) {
      if (static_cast<Field>(f) == c.field) continue;
      EXPECT_EQ(window.Text(static_cast<Field>(f)), "kept");
    }
  }
}

}  // namespace
}  // namespace tovrask
