// tovrask-calc as a real process on program folders made by the tests: what it
// prints, what it saves, its errors and its exit statuses.
#include <gtest/gtest.h>
#include <locale.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/calc_process.h"
#include "tests/common/comma_locale.h"
#include "tests/common/sanitizer.h"
#include "tests/common/test_files.h"
#include "text/cp1251.h"

namespace {

using tovrask::testing::CalcTest;
using tovrask::testing::EnvChanges;
using tovrask::testing::kShortUsage;
using tovrask::testing::ReadBytes;
using tovrask::testing::Result;
using tovrask::testing::Snapshot;
using tovrask::testing::SplitAtNewlines;
using tovrask::testing::WithCrLf;
using tovrask::testing::WriteBytes;
namespace fs = std::filesystem;

TEST_F(CalcTest, EmptyFolderPrintsTheDefaultTableAndSavesNothing) {
  const Result r = Run({dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = SplitAtNewlines(r.out);
  ASSERT_EQ(lines.size(), 6u + 3 + 302 + 1 + 4);  // a planet that never grows
  EXPECT_EQ(lines[0].substr(0, 7), "Date : ");
  EXPECT_EQ(lines[1], "Game= EmptyGame  Planet=0  Name=None");
  EXPECT_EQ(lines[2], "Variant=1  Turn= 0");
  EXPECT_EQ(lines[3], "Size=   1000  Res= 10");
  EXPECT_EQ(lines[7], "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(lines[310], " 301    0.00    0.00    0.00    0.00    0.00");
  EXPECT_EQ(lines[311], std::string(45, '='));
  EXPECT_EQ(lines[312], "Tovrask.exe 1.02 (11.08.2001)");
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(CalcTest, CalculatesTheFirstExampleExactly) {
  WriteFirstExample();
  const Result r = Run({dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = SplitAtNewlines(r.out);
  ASSERT_EQ(lines.size(), 6u + 3 + 12 + 1 + 4);
  EXPECT_EQ(lines[9], "   0 1000.00    0.00  250.00    0.00    0.00");
  EXPECT_EQ(lines[10], "   1 1000.00   10.00  286.76   49.02    0.00");
  EXPECT_EQ(lines[20], "  11 1000.00  110.00 1000.00 1000.00  174.39");
}

TEST_F(CalcTest, SaveMarksFaultyScheduleLines) {
  WriteFirstExample();
  WriteBytes(dir_ + "COL_CAP.txt", "ON 5 IND = 3\r\nON 2 COL = 1\r\n");
  const Result r = Run({"--save", dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir_ + "COL_CAP.txt"),
            ";ON 5 IND = 3 -> Error. Unknown TypeCargo (COL or CAP)\r\nON 2 COL = 1\r\n");
  EXPECT_EQ(ReadBytes(dir_ + "Result.txt"), WithCrLf(r.out));
  EXPECT_EQ(ReadBytes(dir_ + "Tovrask.ini").find("[COMMON]"), std::string::npos)
      << "a calculation writes no program-wide keys";
}

TEST_F(CalcTest, AutoSaveFillsTheVariantFolderWithTheReport) {
  WriteFirstExample("", "YesSaveInfoInSubDir=1\r\n");
  const Result r = Run({"--save", "--report", dir_});
  ASSERT_EQ(r.status, 0) << r.err;

  const std::string variant = "!game1/#12/Var1/";
  std::set<std::string> names;
  for (const auto& [name, bytes] : Snapshot(dir_)) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt", "!game1",
                                          "!game1/#12", "!game1/#12/Var1", variant + "Tovrask.ini",
                                          variant + "COL_CAP.txt", variant + "Result.txt",
                                          variant + "#12(game1).txt"}));
  EXPECT_EQ(ReadBytes(dir_ + variant + "#12(game1).txt"), WithCrLf(r.out));
  EXPECT_NE(r.out.find("     GRAPHIC (COL,CAP)\n"), std::string::npos) << r.out;
}

TEST_F(CalcTest, FaultyNumberFieldStopsWithItsMessageAndSavesNothing) {
  WriteFirstExample("SIZE=12abc\r\n", "YesSaveInfoInSubDir=1\r\n");
  const auto before = Snapshot(dir_);
  const Result r = Run({"--save", dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tovrask-calc: '12abc' is not a valid floating point value\n");
  EXPECT_EQ(Snapshot(dir_), before);
}

TEST_F(CalcTest, NumberBeyondDoubleOverflows) {
  WriteFirstExample("RES=1e400\r\n");
  const Result r = Run({dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tovrask-calc: Floating point overflow\n");
}

TEST_F(CalcTest, FileThatCannotBeWrittenIsAnError) {
  WriteFirstExample();
  fs::create_symlink("missing/Result.txt", dir_ + "Result.txt");  // into a folder that is not there
  const Result r = Run({"--save", dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tovrask-calc: Cannot create file " + dir_ + "Result.txt\n");
}

// What is there but cannot be read is no plan: every form says so and exits
// with 1, a comparison gives the error in its row, and --save writes nothing
// over it. A FIFO does not hold the program up, nor does /dev/zero fill its memory.
TEST_F(CalcTest, AFileThatIsThereButCannotBeReadIsAnErrorInEveryForm) {
  struct Case {
    const char* file;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"Tovrask.ini", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"Tovrask.ini", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"COL_CAP.txt", [](const std::string& p) { fs::create_directory(p); }},
      {"COL_CAP.txt", [](const std::string& p) { fs::create_symlink(p, p); }},
      {"Result.txt", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
  };
  const std::string other = root_ + "other/";
  fs::create_directory(other);
  for (const Case& c : cases) {
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    WriteFirstExample();
    fs::remove(dir_ + c.file);
    c.make(dir_ + c.file);
    const auto before = Snapshot(dir_);
    const std::string message = "Cannot open file " + dir_ + c.file;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{dir_}, {"--summary", dir_}, {"--save", dir_}}) {
      const Result r = Run(args);
      EXPECT_EQ(r.status, 1) << c.file << " " << args[0];
      EXPECT_EQ(r.out, "") << c.file << " " << args[0];
      EXPECT_NE(r.err.find(message), std::string::npos)
          << c.file << " " << args[0] << ": " << r.err;
    }
    const Result compare = Run({"--compare", other, dir_});
    EXPECT_EQ(compare.status, 1) << c.file;
    EXPECT_NE(compare.out.find("error: " + message), std::string::npos) << compare.out;
    EXPECT_EQ(Snapshot(dir_), before) << c.file << ": nothing was written over it";
  }
}

// As an ordinary user: a folder and a settings file without read permission.
TEST_F(CalcTest, AFolderOrFileWithoutPermissionIsAnError) {
  ASSERT_EQ(::geteuid(), 0u) << "the test gives files to another user, which needs root";
  RunAsAnotherUser(65534);
  WriteFirstExample();
  ::chmod(dir_.c_str(), 0);
  Result r = Run({"--summary", dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot open folder " + dir_), std::string::npos) << r.err;
  r = Run({dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot open folder " + dir_), std::string::npos) << r.err;

  ::chmod(dir_.c_str(), 0777);
  ::chmod((dir_ + "Tovrask.ini").c_str(), 0);
  r = Run({dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot open file " + dir_ + "Tovrask.ini"), std::string::npos) << r.err;
  ::chmod(root_.c_str(), 0700);
}

// Root's --save into a player's program folder: the new variant folders and
// their files are the player's, so the player's own next save works.
TEST_F(CalcTest, RootsSaveInAPlayersFolderMakesFoldersThePlayerCanWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const uid_t player = 65534;
  const gid_t group = 65534;
  WriteBytes(dir_ + "Tovrask.ini",
             "[CONST]\r\nGAME=g\r\nPLANET=5\r\nVARIANT=1\r\n[CONDITIONS]\r\n"
             "YesSaveInfoInSubDir=1\r\n");
  ASSERT_EQ(::chown(dir_.c_str(), player, group), 0);
  ASSERT_EQ(::chown((dir_ + "Tovrask.ini").c_str(), player, group), 0);
  const Result byRoot = Run({"--save", dir_});
  ASSERT_EQ(byRoot.status, 0) << byRoot.err;
  ASSERT_TRUE(fs::is_regular_file(dir_ + "!g/#5/Var1/Result.txt"));
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    struct stat info {};
    ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, player) << entry.path();
    EXPECT_EQ(info.st_gid, group) << entry.path();
  }
  RunAsAnotherUser(player);
  const Result byPlayer = Run({"--save", dir_});
  EXPECT_EQ(byPlayer.status, 0);
  EXPECT_EQ(byPlayer.err, "");
  ::chmod(root_.c_str(), 0700);
}

TEST_F(CalcTest, WindowsTextsArePrintedInUtf8) {
  WriteBytes(
      dir_ + "Tovrask.ini",
      "[CONST]\r\nGAME=\xC8\xE3\xF0\xE0\xB8\r\nPLANET=12\r\nPLANET_NAME=\xCC\xE0\xF0\xF1\r\n");
  const Result r = Run({dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SplitAtNewlines(r.out)[1], "Game= Играё  Planet=12  Name=Марс");
}

// An escape sequence in a player's file could retitle or clear the terminal:
// a terminal is shown each control character as '?', a pipe gets the bytes.
TEST_F(CalcTest, ControlCharactersReachATerminalAsQuestionMarks) {
  WriteBytes(
      dir_ + "Tovrask.ini",
      "[CONST]\r\nGAME=g\x1b]0;title\x07\r\nPLANET=12\r\nPLANET_NAME=\x1b[2J\t\x98\x7f\xC6\r\n"
      "POP=1000\r\n");
  const Result piped = Run({dir_});
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(SplitAtNewlines(piped.out)[1],
            "Game= g\x1b]0;title\x07  Planet=12  Name=\x1b[2J\t\xC2\x98\x7f\xD0\x96");

  const Result shown = RunOnTerminal({dir_});
  ASSERT_EQ(shown.status, 0) << shown.out;
  EXPECT_EQ(SplitAtNewlines(shown.out)[1], "Game= g?]0;title?  Planet=12  Name=?[2J???\xD0\x96");
  EXPECT_EQ(shown.out.size(), piped.out.size() - 1) << "U+0098 is two bytes, '?' one";

  WriteBytes(dir_ + "Tovrask.ini", "[CONST]\r\nSIZE=1\x1b[2J\r\n");
  const Result error = RunOnTerminal({dir_});
  EXPECT_EQ(error.status, 1);
  EXPECT_EQ(error.out, "tovrask-calc: '1?[2J' is not a valid floating point value\n");
  EXPECT_EQ(Run({dir_}).err, "tovrask-calc: '1\x1b[2J' is not a valid floating point value\n");
}

// The C1 controls U+0080 to U+009F, the last one too, reach a terminal as '?';
// U+00A0 is no control. A folder name that Windows-1251 cannot hold comes back
// in the message as it was given.
TEST_F(CalcTest, EveryC1ControlReachesATerminalAsAQuestionMark) {
  const std::string folder = root_ + "x\xC2\x80\xC2\x9F\xC2\xA0\xE2\x82\xACy";
  const Result shown = RunOnTerminal({folder});
  EXPECT_EQ(shown.status, 1);
  EXPECT_NE(shown.out.find("x??\xC2\xA0\xE2\x82\xACy/"), std::string::npos) << shown.out;
  const Result piped = Run({folder});
  EXPECT_NE(piped.err.find("x\xC2\x80\xC2\x9F\xC2\xA0\xE2\x82\xACy/"), std::string::npos)
      << piped.err;
}

// A NUL in the game's name would cut the path: "ab\0cd" would create "!ab".
// Control characters are cleaned from the folder names like the other unsafe
// characters, and a report name too long for the file system is shortened.
TEST_F(CalcTest, HostileNamesGiveCleanFolderAndFileNames) {
  const std::string name(250, 'a');
  WriteBytes(dir_ + "Tovrask.ini", std::string("[CONST]\r\nGAME=ab\0cd\x01\r\n", 22) +
                                       "PLANET=0\r\nPLANET_NAME=" + name +
                                       "\r\nPOP=1000\r\n[CONDITIONS]\r\nYesSaveInfoInSubDir=1\r\n");
  const Result r = Run({"--save", dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string variant = "!ab_cd_/" + name + "/Var1/";
  std::set<std::string> names;
  for (const auto& [file, bytes] : Snapshot(dir_)) names.insert(file);
  EXPECT_EQ(names,
            (std::set<std::string>{
                "Tovrask.ini", "COL_CAP.txt", "Result.txt", "!ab_cd_", "!ab_cd_/" + name,
                "!ab_cd_/" + name + "/Var1", variant + "Tovrask.ini", variant + "COL_CAP.txt",
                variant + "Result.txt", variant + std::string(243, 'a') + "(ab_cd_).txt"}));
  EXPECT_NE(ReadBytes(dir_ + "Tovrask.ini").find("GAME=ab_cd_\r\n"), std::string::npos);
}

// What is wrong comes first, after the program's name, then the short usage.
TEST_F(CalcTest, UsageErrorsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case wrong[] = {
      {{}, "no folder given"},
      {{"--save"}, "no folder given"},
      {{dir_, dir_}, "one folder expected, not 2"},
      {{"--verbose", dir_}, "unknown option '--verbose'"},
      {{"-s", dir_}, "unknown option '-s'"},
      {{""}, "a folder's name cannot be empty"},
  };
  for (const Case& c : wrong) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tovrask-calc: " + c.message + "\n" + kShortUsage);
  }
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tovrask-calc [--save] [--report] DIR\n", 0), 0u);
  EXPECT_EQ(help.err, "");
}

TEST_F(CalcTest, MissingFolderIsAnError) {
  const Result r = Run({root_ + "nowhere"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tovrask-calc: Cannot open folder " + root_ + "nowhere/\n");
}

TEST_F(CalcTest, RelativeFolderIsTheProgramsFolder) {
  WriteFirstExample();
  const fs::path previous = fs::current_path();
  fs::current_path(root_);
  const Result r = Run({"--save", "prog"});
  fs::current_path(previous);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir_ + "Result.txt"));
}

TEST_F(CalcTest, SourceDateEpochMakesTheOutputReproducible) {
  WriteFirstExample();
  const EnvChanges fixed{{"SOURCE_DATE_EPOCH", "1000000000"}, {"TZ", "Asia/Tokyo"}};
  const Result first = Run({"--save", dir_}, fixed);
  const Result second = Run({dir_}, fixed);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(SplitAtNewlines(first.out)[0], "Date : 09/09/01 01:46:40");  // in UTC
  EXPECT_NE(ReadBytes(dir_ + "Tovrask.ini").find("DateOfCalc=09/09/01 01:46:40\r\n"),
            std::string::npos);

  const Result faulty = Run({dir_}, {{"SOURCE_DATE_EPOCH", "soon"}});
  EXPECT_EQ(faulty.status, 1);
  EXPECT_EQ(faulty.out, "");
}

// A folder whose path Windows-1251 cannot hold ("josé") is reached as the
// window reaches one: through a link of its own in the private runtime
// folder; the work lands in the real folder, and messages name the real
// folder. Without a runtime folder it is an error.
TEST_F(CalcTest, AFolderThatWindows1251CannotNameIsReachedThroughALink) {
  const std::string runtime = root_ + "runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const std::string foreign = root_ + "jos\xC3\xA9/";
  fs::create_directory(foreign);
  WriteBytes(foreign + "Tovrask.ini", "[CONST]\r\nGAME=far\r\nPOP=1000\r\n");

  const Result r = Run({"--save", foreign}, {{"XDG_RUNTIME_DIR", runtime}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SplitAtNewlines(r.out)[1], "Game= far  Planet=0  Name=None");
  EXPECT_TRUE(fs::exists(foreign + "Result.txt"));
  ASSERT_EQ(std::distance(fs::directory_iterator(runtime), fs::directory_iterator()), 1);
  const fs::path link = fs::directory_iterator(runtime)->path();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link).string() + "/", foreign);

  WriteFirstExample();  // a saved variant to compare with
  const Result compared = Run({"--compare", foreign, dir_}, {{"XDG_RUNTIME_DIR", runtime}});
  EXPECT_EQ(compared.status, 0) << compared.err;

  // Messages name the folder by its own path, never by the link's.
  const std::string empty = root_ + "ren\xC3\xA9/";
  fs::create_directory(empty);
  const Result refused = Run({"--summary", empty}, {{"XDG_RUNTIME_DIR", runtime}});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "tovrask-calc: No saved variant in " + empty + "\n");
  const Result comparedEmpty = Run({"--compare", dir_, empty}, {{"XDG_RUNTIME_DIR", runtime}});
  EXPECT_EQ(comparedEmpty.status, 1);
  EXPECT_EQ(comparedEmpty.err, "tovrask-calc: " + empty + ": No saved variant in " + empty + "\n");
  fs::create_directory(empty + "COL_CAP.txt");
  const Result unreadable = Run({empty}, {{"XDG_RUNTIME_DIR", runtime}});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.err, "tovrask-calc: Cannot open file " + empty + "COL_CAP.txt\n");

  const Result without = Run({foreign}, {{"XDG_RUNTIME_DIR", ""}});
  EXPECT_EQ(without.status, 1);
  EXPECT_EQ(without.err,
            "tovrask-calc: The folder's path cannot be held in Windows-1251: " + foreign + "\n");
}

// A runtime folder that another user owns could point the link anywhere: it
// is no place for the link, so the folder cannot be reached and nothing is made
// there.
TEST_F(CalcTest, ARuntimeFolderOfAnotherUserHoldsNoLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const std::string runtime = root_ + "runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
  const std::string foreign = root_ + "jos\xC3\xA9/";
  fs::create_directory(foreign);
  WriteBytes(foreign + "Tovrask.ini", "[CONST]\r\nGAME=far\r\nPOP=1000\r\n");
  const Result r = Run({"--summary", foreign}, {{"XDG_RUNTIME_DIR", runtime}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "tovrask-calc: The folder's path cannot be held in Windows-1251: " + foreign + "\n");
  EXPECT_TRUE(fs::is_empty(runtime));
}

// A folder named "-" is a folder, as in every other place of the command line.
TEST_F(CalcTest, AFolderNamedDashIsAFolderNotAnOption) {
  const std::string dash = root_ + "-/";
  fs::create_directory(dash);
  WriteBytes(dash + "Tovrask.ini", "[CONST]\r\nGAME=dash\r\nPOP=1000\r\n");
  const fs::path before = fs::current_path();
  fs::current_path(root_);
  const Result summary = Run({"--summary", "-"});
  const Result table = Run({"-"});
  fs::current_path(before);
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_EQ(summary.out, Run({"--summary", dash}).out);
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(SplitAtNewlines(table.out).at(1), "Game= dash  Planet=0  Name=None");
}

// The child's environment for the comma locale built into `folder`.
EnvChanges CommaLocaleEnv(const std::string& folder) {
  return {{"LC_ALL", ""},
          {"LANG", "C"},
          {"LC_NUMERIC", tovrask::testing::kCommaLocaleName},
          {"LOCPATH", folder}};
}

TEST_F(CalcTest, NumberFieldsUseTheLocalesDecimalSeparator) {
  WriteFirstExample("SIZE=1000,5\r\n");
  fs::create_directory(root_ + "locales");
  const std::string locales = root_ + "locales";
  ASSERT_TRUE(tovrask::testing::BuildCommaLocale(locales)) << tovrask::testing::kCommaLocaleMissing;

  const Result withComma = Run({dir_}, CommaLocaleEnv(locales));
  ASSERT_EQ(withComma.status, 0) << withComma.err;
  const std::vector<std::string> lines = SplitAtNewlines(withComma.out);
  EXPECT_EQ(lines[3], "Size=   1000,5  Res= 10");
  EXPECT_EQ(lines[9], "   0 1000.00    0.00  250.00    0.00    0.00") << "tables keep the point";

  const Result withPoint = Run({dir_});
  EXPECT_EQ(withPoint.status, 1);
  EXPECT_EQ(withPoint.err, "tovrask-calc: '1000,5' is not a valid floating point value\n");
}

}  // namespace
