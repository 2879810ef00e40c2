#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "storage/ini.h"
#include "storage/textfile.h"
#include "tests/common/comma_locale.h"
#include "tests/common/error_of.h"
#include "tests/storage/fault_child.h"
#include "text/errors.h"

namespace tovrask {
namespace {

using faults::ChildReport;
using faults::Fault;
using faults::FileBytes;
using faults::FolderNames;
using faults::PutFileBytes;
using faults::TempFolder;

class IniTest : public ::testing::Test {
 protected:
  TempFolder temp;
  std::string Ini() const { return temp.File("Tovrask.ini"); }
  // Nothing stands for a missing file.
  void PutIni(const std::optional<std::string>& bytes) {
    if (bytes) {
      PutFileBytes(Ini(), *bytes);
    } else {
      ::unlink(Ini().c_str());
    }
  }
};

// ---- reading -----------------------------------------------------------------

struct StrCase {
  const char* name;
  std::optional<std::string> file;
  std::string section, key, defaultValue, expected;
};

TEST_F(IniTest, ReadStrFindsTheFirstValueOrTheDefault) {
  const std::string game = "[CONST]\r\nGAME=game1\r\n";
  const StrCase cases[] = {
      {"plain", game, "CONST", "GAME", "EmptyGame", "game1"},
      {"missing file", std::nullopt, "CONST", "GAME", "EmptyGame", "EmptyGame"},
      {"missing section", game, "CONDITIONS", "GAME", "EmptyGame", "EmptyGame"},
      {"missing key", game, "CONST", "TURN", "EmptyGame", "EmptyGame"},
      {"default trimmed", game, "CONST", "TURN", "  None  ", "None"},
      {"empty value is no default", "[CONST]\r\nGAME=\r\n", "CONST", "GAME", "EmptyGame", ""},
      {"blanks around value", "[CONST]\r\nGAME =   game 1   \r\n", "CONST", "GAME", "", "game 1"},
      {"tab is no blank", "[CONST]\r\nGAME=\tg\t\r\n", "CONST", "GAME", "", "\tg\t"},
      {"quotes kept", "[CONST]\r\nGAME=\"a b\"\r\n", "CONST", "GAME", "", "\"a b\""},
      {"value after first =", "[CONST]\r\nGAME=a=b\r\n", "CONST", "GAME", "", "a=b"},
      {"names without case", "[const]\r\ngame=x\r\n", "Const", "GAME", "", "x"},
      {"blanks around names", "  [ CONST ]  \r\n  GAME  =x\r\n", "CONST", " GAME ", "", "x"},
      {"Cyrillic bytes compare as bytes", "[\xCA\xCE\xCD]\r\nK=1\r\n", "\xEA\xEE\xED", "K", "d",
       "d"},
      {"Cyrillic value kept", "[CONST]\r\nPLANET_NAME=\xC0\xEB\xFC\xF4\xE0\r\n", "CONST",
       "PLANET_NAME", "", "\xC0\xEB\xFC\xF4\xE0"},
      {"first of two keys", "[CONST]\r\nGAME=one\r\nGAME=two\r\n", "CONST", "GAME", "", "one"},
      {"first of two sections", "[CONST]\r\nGAME=one\r\n[CONST]\r\nGAME=two\r\n", "CONST", "GAME",
       "", "one"},
      {"only the first section is searched", "[CONST]\r\nTURN=1\r\n[CONST]\r\nGAME=two\r\n",
       "CONST", "GAME", "d", "d"},
      {"key of the next section", "[CONST]\r\n[COMMON]\r\nGAME=x\r\n", "CONST", "GAME", "d", "d"},
      {"key before any section", "GAME=x\r\n[CONST]\r\n", "CONST", "GAME", "d", "d"},
      {"comment is no key", "[CONST]\r\n;GAME=x\r\n  ; GAME=y\r\nGAME=z\r\n", "CONST", "GAME", "",
       "z"},
      {"line without = is no key", "[CONST]\r\nGAME\r\n", "CONST", "GAME", "d", "d"},
      {"LF file", "[COMMON]\nA=1\n[CONST]\nGAME=lf\n", "CONST", "GAME", "", "lf"},
      {"CR file", "[COMMON]\rA=1\r[CONST]\rGAME=cr\r", "CONST", "GAME", "", "cr"},
      {"last line without end", "[CONST]\r\nGAME=last", "CONST", "GAME", "", "last"},
  };
  for (const auto& c : cases) {
    PutIni(c.file);
    EXPECT_EQ(IniReadStr(Ini(), c.section, c.key, c.defaultValue), c.expected) << c.name;
  }
}

// What the read of `path` gave, in a child that a hang or a read without end
// cannot take down with the test: the value, or the error's message.
std::string ReadInAChild(const std::string& path) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    ::alarm(10);              // a FIFO without a writer would block for ever
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer's shadow memory needs the whole address space
    const rlimit memory{1u << 30, 1u << 30};  // /dev/zero would be read until memory ran out
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    std::string said;
    try {
      said = "value " + IniReadStr(path, "CONST", "GAME", "EmptyGame");
    } catch (const std::exception& error) {
      said = error.what();
    }
    static_cast<void>(::write(pipeFds[1], said.data(), said.size()));
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, got);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? said : "the child did not end by itself";
}

// A settings file that is there but is no regular file is not a file of
// defaults: it is refused before a byte is read, without waiting on a FIFO.
// Nothing at the path, or a link to nothing, is the missing file of defaults.
TEST_F(IniTest, WhatIsThereButIsNoReadableFileIsAnError) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    std::string said;  // empty: "Cannot open file <path>"
  };
  const Case cases[] = {
      {"a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }, ""},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, ""},
      {"a loop of links", [](const std::string& p) { ::symlink(p.c_str(), p.c_str()); }, ""},
      {"a link to /dev/zero", [](const std::string& p) { ::symlink("/dev/zero", p.c_str()); }, ""},
      {"nothing", [](const std::string&) {}, "value EmptyGame"},
      {"a link to nothing", [](const std::string& p) { ::symlink("gone", p.c_str()); },
       "value EmptyGame"},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    std::filesystem::remove_all(Ini(), ignored);
    c.make(Ini());
    EXPECT_EQ(ReadInAChild(Ini()), c.said.empty() ? "Cannot open file " + Ini() : c.said) << c.name;
  }
}

TEST_F(IniTest, EveryReadSeesTheFileAsItIsNow) {
  PutIni("[COMMON]\r\nMaxSizePlanet=3000\r\n");
  EXPECT_EQ(IniReadFloat(Ini(), "COMMON", "MaxSizePlanet", 2500), 3000);
  PutIni("[COMMON]\r\nMaxSizePlanet=4000\r\n");
  EXPECT_EQ(IniReadFloat(Ini(), "COMMON", "MaxSizePlanet", 2500), 4000);
}

struct FloatCase {
  std::string text;
  double expected;
};

TEST_F(IniTest, ReadFloatTakesOnlyADecimalRealWithAPoint) {
  const FloatCase cases[] = {
      {"3000", 3000},   {" 3000.5 ", 3000.5}, {"2.5e3", 2500},   {"2.5E+3", 2500},
      {"+1.5", 1.5},    {"-.5", -0.5},        {"5.", 5},         {"0.1", 0.1},
      {"1e-400", 0},    {"2,5E3", 2500},      {"3000 km", 2500}, {"", 2500},
      {".", 2500},      {"1e", 2500},         {"1e+", 2500},     {"e3", 2500},
      {"+", 2500},      {"1.2.3", 2500},      {"1 000", 2500},   {"inf", 2500},
      {"nan", 2500},    {"0x10", 2500},       {"1e999", 2500},   {"-1e999", 2500},
      {"3000\t", 2500}, {"1d3", 2500},
  };
  for (const auto& c : cases) {
    PutIni("[COMMON]\r\nMaxSizePlanet=" + c.text + "\r\n");
    EXPECT_EQ(IniReadFloat(Ini(), "COMMON", "MaxSizePlanet", 2500), c.expected) << c.text;
  }
}

TEST_F(IniTest, ReadFloatIgnoresTheProcessLocale) {
  TempFolder localeFolder;
  double withPoint = 0;
  double withComma = 0;
  {
    const testing::ScopedCommaNumeric comma(localeFolder.path());
    ASSERT_TRUE(comma.active()) << testing::kCommaLocaleMissing;
    PutIni("[COMMON]\r\nMaxSizePlanet=3000.5\r\nOther=2,5\r\n");
    withPoint = IniReadFloat(Ini(), "COMMON", "MaxSizePlanet", 2500);
    withComma = IniReadFloat(Ini(), "COMMON", "Other", 7);
  }
  EXPECT_EQ(withPoint, 3000.5);
  EXPECT_EQ(withComma, 7);
}

struct IntCase {
  std::string text;
  std::int32_t expected;
};

TEST_F(IniTest, ReadIntTakesDecimalAndHexWithinThirtyTwoBits) {
  const IntCase cases[] = {
      {"12", 12},
      {" 42 ", 42},
      {"+5", 5},
      {"-5", -5},
      {"0010", 10},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"0x10", 16},
      {"0X1f", 31},
      {"$10", 16},
      {"$fF", 255},
      {"0x7FFFFFFF", INT32_MAX},
      {"abc", -7},
      {"", -7},
      {"2147483648", -7},
      {"-2147483649", -7},
      {"99999999999999999999", -7},
      {"0x80000000", -7},
      {"$100000000", -7},
      {"0x", -7},
      {"$", -7},
      {"+", -7},
      {"-0x10", -7},
      {"+$10", -7},
      {"0x-1", -7},
      {"0xg", -7},
      {"1.0", -7},
      {"12 3", -7},
      {"1e3", -7},
  };
  for (const auto& c : cases) {
    PutIni("[CONST]\r\nTURN=" + c.text + "\r\n");
    EXPECT_EQ(IniReadInt(Ini(), "CONST", "TURN", -7), c.expected) << c.text;
  }
}

struct BoolCase {
  std::optional<std::string> text;  // nothing: the key is missing
  bool defaultValue;
  bool expected;
};

TEST_F(IniTest, ReadBoolIsTrueForEveryIntegerButZero) {
  const BoolCase cases[] = {
      {"1", false, true},    {"2", false, true},         {"-1", false, true},
      {"0", true, false},    {"0x0", true, false},       {"$0", true, false},
      {"yes", false, false}, {"yes", true, true},        {"true", true, true},
      {"", true, true},      {std::nullopt, true, true}, {std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    PutIni(c.text ? "[CONDITIONS]\r\nYesTerraforming=" + *c.text + "\r\n" : "[CONDITIONS]\r\n");
    EXPECT_EQ(IniReadBool(Ini(), "CONDITIONS", "YesTerraforming", c.defaultValue), c.expected)
        << c.text.value_or("(missing)") << " default " << c.defaultValue;
  }
}

// ---- writing -----------------------------------------------------------------

struct WriteCase {
  const char* name;
  std::optional<std::string> before;
  std::string section, key, value, after;
};

TEST_F(IniTest, WriteChangesOnlyWhatItMust) {
  const std::string variant =
      "; Tovrask variant\r\n"
      "[CONST]\r\n"
      "GAME=game1\r\n"
      "TURN=5\r\n"
      "note without equals\r\n"
      "\r\n"
      "; end of CONST\r\n"
      "[CONDITIONS]\r\n"
      "YesTerraforming=0\r\n";
  const WriteCase cases[] = {
      {"value replaced in place", variant, "CONST", "TURN", "6",
       "; Tovrask variant\r\n[CONST]\r\nGAME=game1\r\nTURN=6\r\nnote without equals\r\n\r\n"
       "; end of CONST\r\n[CONDITIONS]\r\nYesTerraforming=0\r\n"},
      {"new key after the last key line", variant, "CONST", "PLANET", "12",
       "; Tovrask variant\r\n[CONST]\r\nGAME=game1\r\nTURN=5\r\nnote without equals\r\n"
       "PLANET=12\r\n\r\n; end of CONST\r\n[CONDITIONS]\r\nYesTerraforming=0\r\n"},
      {"new key in the last section", variant, "CONDITIONS", "YesSaveInfoInSubDir", "1",
       variant + "YesSaveInfoInSubDir=1\r\n"},
      {"new section at the end", variant, "COMMON", "MaxSizePlanet", "2500.00",
       variant + "[COMMON]\r\nMaxSizePlanet=2500.00\r\n"},
      {"new file", std::nullopt, "CONST", "GAME", "game1", "[CONST]\r\nGAME=game1\r\n"},
      {"empty file", "", "CONST", "GAME", "game1", "[CONST]\r\nGAME=game1\r\n"},
      {"value trimmed", "", "CONST", "GAME", "  my game  ", "[CONST]\r\nGAME=my game\r\n"},
      {"empty value", "[CONST]\r\nGAME=x\r\n", "CONST", "GAME", "   ", "[CONST]\r\nGAME=\r\n"},
      {"key keeps its spelling", "[const]\r\n  game = x\r\n", "CONST", "GAME", "y",
       "[const]\r\ngame=y\r\n"},
      {"key right after a header with no keys", "[CONST]\r\n\r\n;c\r\n[X]\r\n", "CONST", "GAME",
       "g", "[CONST]\r\nGAME=g\r\n\r\n;c\r\n[X]\r\n"},
      {"comment with the key's name is no key", "[CONST]\r\n;GAME=old\r\n", "CONST", "GAME", "g",
       "[CONST]\r\nGAME=g\r\n;GAME=old\r\n"},
      {"first of two keys replaced", "[CONST]\r\nGAME=1\r\nGAME=2\r\n", "CONST", "GAME", "3",
       "[CONST]\r\nGAME=3\r\nGAME=2\r\n"},
      {"first of two sections changed", "[CONST]\r\nA=1\r\n[CONST]\r\nGAME=2\r\n", "CONST", "GAME",
       "3", "[CONST]\r\nA=1\r\nGAME=3\r\n[CONST]\r\nGAME=2\r\n"},
      {"LF and CR lines end with CR LF", "[CONST]\nA=1\rB=2", "CONST", "A", "0",
       "[CONST]\r\nA=0\r\nB=2\r\n"},
      {"last line without end", "[CONST]\r\nA=1", "COMMON", "B", "2",
       "[CONST]\r\nA=1\r\n[COMMON]\r\nB=2\r\n"},
      {"Cyrillic bytes kept", "[CONST]\r\nPLANET_NAME=x\r\n", "CONST", "PLANET_NAME",
       "\xC0\xEB\xFC\xF4\xE0", "[CONST]\r\nPLANET_NAME=\xC0\xEB\xFC\xF4\xE0\r\n"},
  };
  for (const auto& c : cases) {
    PutIni(c.before);
    IniWriteStr(Ini(), c.section, c.key, c.value);
    EXPECT_EQ(FileBytes(Ini()), c.after) << c.name;
  }
}

TEST_F(IniTest, WrittenBooleansAreOneAndZeroAndReadBack) {
  IniWriteBool(Ini(), "CONDITIONS", "YesTerraforming", true);
  IniWriteBool(Ini(), "CONDITIONS", "YesSaveInfoInSubDir", false);
  EXPECT_EQ(FileBytes(Ini()), "[CONDITIONS]\r\nYesTerraforming=1\r\nYesSaveInfoInSubDir=0\r\n");
  EXPECT_TRUE(IniReadBool(Ini(), "CONDITIONS", "YesTerraforming", false));
  EXPECT_FALSE(IniReadBool(Ini(), "CONDITIONS", "YesSaveInfoInSubDir", true));
}

// The keys of one command, written with one write, leave the bytes that
// writing them one by one leaves, whatever the file held before.
TEST_F(IniTest, EntriesWrittenAtOnceGiveTheBytesOfTheKeyByKeyWrites) {
  const IniEntries entries = {
      {"COMMON", "MaxSizePlanet", "2500.00"},
      {"CONST", "GAME", "  game1 "},
      {"const", "turn", "5"},
      {"CONST", "GAME", "again"},
      {"CONST", "PLANET_NAME", "a\r[CONDITIONS]\nYesTerraforming=7"},  // a line end in a value
      IniBoolEntry("CONDITIONS", "YesTerraforming", true),
      {"CONDITIONS", "YesSaveInfoInSubDir", ""},
      {"NEW", "x\r\n", "y\r"},
  };
  const std::optional<std::string> befores[] = {
      std::nullopt,
      "",
      "; Tovrask\r\n[CONST]\r\nGAME = old\r\nTURN=1\r\n\r\n;end\r\n[CONDITIONS]\r\n",
      "[CONST]\nGAME=1\rGAME=2\r\n[CONST]\r\nTURN=3",
      "[COMMON]\r\nQuitFromPrg=x\r\n[VERSION]\r\nNamePrg=Tovrask.exe\r\n",
  };
  for (const auto& before : befores) {
    SCOPED_TRACE(before.value_or("(no file)"));
    PutIni(before);
    for (const IniEntry& entry : entries) IniWriteStr(Ini(), entry.section, entry.key, entry.value);
    const std::optional<std::string> keyByKey = FileBytes(Ini());
    PutIni(before);
    IniWriteEntries(Ini(), entries);
    EXPECT_EQ(FileBytes(Ini()), keyByKey);
    EXPECT_EQ(FolderNames(temp.path()), std::vector<std::string>{"Tovrask.ini"});
  }
}

TEST_F(IniTest, NoEntriesWriteNothing) {
  IniWriteEntries(Ini(), {});
  EXPECT_FALSE(FileBytes(Ini()));
  IniWriteEntries(temp.File("missing/Tovrask.ini"), {});  // not even a failure
}

void ExpectUnableToWrite(const std::string& path, const std::string& section) {
  EXPECT_EQ(testing::ErrorOf([&] { IniWriteStr(path, section, "GAME", "game1"); }),
            "Unable to write to " + path);
}

TEST_F(IniTest, WritingIntoAMissingFolderFailsAndCreatesNoFolder) {
  const std::string path = temp.File("!game1/#12/Var1/Tovrask.ini");
  ExpectUnableToWrite(path, "CONST");
  EXPECT_TRUE(FolderNames(temp.path()).empty());
}

TEST_F(IniTest, WritingOverAFolderFails) {
  ::mkdir(Ini().c_str(), 0755);
  ExpectUnableToWrite(Ini(), "CONST");
  EXPECT_TRUE(DirectoryExists(Ini()));
}

// ---- real faults -------------------------------------------------------------

const std::string kOldIni = "[CONST]\r\nGAME=old\r\n";

class IniFaultTest : public IniTest {
 protected:
  std::string Disk() const { return temp.File("disk"); }
  std::string Target() const { return Disk() + "/Tovrask.ini"; }
  void SetUp() override {
    ::mkdir(Disk().c_str(), 0755);
    PutFileBytes(Target(), kOldIni);
  }
  ChildReport Run(Fault fault, const faults::ChildCall& call) {
    return faults::RunUnderFault({fault, Disk(), Target(), 0}, call);
  }
};

TEST_F(IniFaultTest, FullDiskRaisesUnableToWriteAndKeepsTheFile) {
  ChildReport report = Run(Fault::FullDisk, {"ini-write", "CONST", "GAME", "new"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Unable to write to " + Target());
  EXPECT_EQ(report.content, kOldIni);
  EXPECT_EQ(report.listing, (std::vector<std::string>{"Tovrask.ini", "zz-filler"}));
}

TEST_F(IniFaultTest, FolderWithoutWriteAccessRaisesUnableToWrite) {
  ChildReport report = Run(Fault::NoWriteAccess, {"ini-write", "CONST", "GAME", "new"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Unable to write to " + Target());
  EXPECT_EQ(FileBytes(Target()), kOldIni);
  EXPECT_EQ(FolderNames(Disk()), (std::vector<std::string>{"Tovrask.ini"}));
}

TEST_F(IniFaultTest, WriteProtectedFileRaisesUnableToWrite) {
  ChildReport report = Run(Fault::ReadOnlyFile, {"ini-write", "CONST", "GAME", "new"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Unable to write to " + Target());
  EXPECT_EQ(FileBytes(Target()), kOldIni);
}

TEST_F(IniFaultTest, AnInputOutputErrorOnSyncOrCloseRaisesUnableToWrite) {
  for (Fault fault : {Fault::SyncFails, Fault::CloseFails}) {
    ChildReport report = Run(fault, {"ini-write", "CONST", "GAME", "new"});
    TOVRASK_SKIP_IF_REFUSED(report);
    EXPECT_EQ(report.outcome, "Unable to write to " + Target());
    EXPECT_EQ(report.content, kOldIni);
    EXPECT_EQ(report.listing, std::vector<std::string>{"Tovrask.ini"});
  }
}

// A file without read permission is not a file of defaults; in a folder that
// cannot be searched, the folder is named.
TEST_F(IniFaultTest, UnreadableFileOrFolderIsAnError) {
  ChildReport report = Run(Fault::NoReadAccess, {"ini-read", "CONST", "GAME", "EmptyGame"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Cannot open file " + Target());

  report = faults::RunUnderFault({Fault::NoReadAccess, temp.path(), Disk(), 0},
                                 {"ini-read-below", "Tovrask.ini", "CONST", "GAME", "EmptyGame"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Cannot open folder " + Disk() + "/");
  report = faults::RunUnderFault({Fault::NoReadAccess, temp.path(), Disk(), 0},
                                 {"ini-read-below", "none.ini", "CONST", "GAME", "EmptyGame"});
  EXPECT_EQ(report.outcome, "Cannot open folder " + Disk() + "/") << "missing or not, unseen";
}

// A file that cannot be read is not replaced by one that holds only the new key.
TEST_F(IniFaultTest, UnreadableFileIsNotOverwritten) {
  ChildReport report = Run(Fault::NoReadAccess, {"ini-write", "CONST", "TURN", "6"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Unable to write to " + Target());
  EXPECT_EQ(FileBytes(Target()), kOldIni);
  EXPECT_EQ(FolderNames(Disk()), (std::vector<std::string>{"Tovrask.ini"}));
}

}  // namespace
}  // namespace tovrask
