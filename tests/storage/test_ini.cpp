/*
 * These tests pin down how the INI functions read and write settings, using real files in a
 * temporary folder. The table-driven tests put exact bytes on disk, call one function and compare
 * the value returned or the whole file left behind, so line ends and blanks count as much as
 * values do. Reads that could hang or run without end happen in a forked child that reports
 * through a pipe. The fault tests build on the same fixture but work in a subfolder, where a write
 * or read is made to fail; they check both the error message and that the old settings survive.
 */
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
  // GoogleTest builds a new fixture object for each test, so a test gets its own TempFolder
  // object, while the cases looped over inside one test share it and must reset the file
  // themselves.
  TempFolder temp;
  std::string Ini() const { return temp.File("Tovrask.ini"); }
  // Nothing stands for a missing file.
  void PutIni(const std::optional<std::string>& bytes) {
    // This tests whether a value is present, not whether it is empty: "" still creates a file of
    // zero bytes, while nullopt removes the file. The result of unlink is ignored because the file
    // may already be absent.
    if (bytes) {
      PutFileBytes(Ini(), *bytes);
    } else {
      ::unlink(Ini().c_str());
    }
  }
};

// ---- reading -----------------------------------------------------------------

struct StrCase {
  // `name` only labels a failure. `file` holds the full bytes of the INI before the read, or
  // nullopt for no file at all, and `expected` is what must come back after any trimming.
  const char* name;
  std::optional<std::string> file;
  std::string section, key, defaultValue, expected;
};

TEST_F(IniTest, ReadStrFindsTheFirstValueOrTheDefault) {
  const std::string game = "[CONST]\r\nGAME=game1\r\n";
  // Where a row tests a refusal, its default differs from what a wrong match would give, so a
  // fallback can be told from a find. In the row about Cyrillic names, the header bytes CA CE CD
  // and the asked EA EE ED differ by 0x20 each, the same distance as between ASCII capitals and
  // small letters, yet they must not match: ignoring case covers [const] against Const but not
  // bytes above 0x7F.
  const StrCase cases[] = {
      {.name = "plain",
       .file = game,
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "EmptyGame",
       .expected = "game1"},
      {.name = "missing file",
       .file = std::nullopt,
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "EmptyGame",
       .expected = "EmptyGame"},
      {.name = "missing section",
       .file = game,
       .section = "CONDITIONS",
       .key = "GAME",
       .defaultValue = "EmptyGame",
       .expected = "EmptyGame"},
      {.name = "missing key",
       .file = game,
       .section = "CONST",
       .key = "TURN",
       .defaultValue = "EmptyGame",
       .expected = "EmptyGame"},
      {.name = "default trimmed",
       .file = game,
       .section = "CONST",
       .key = "TURN",
       .defaultValue = "  None  ",
       .expected = "None"},
      {.name = "empty value is no default",
       .file = "[CONST]\r\nGAME=\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "EmptyGame",
       .expected = ""},
      {.name = "blanks around value",
       .file = "[CONST]\r\nGAME =   game 1   \r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "game 1"},
      {.name = "tab is no blank",
       .file = "[CONST]\r\nGAME=\tg\t\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "\tg\t"},
      {.name = "quotes kept",
       .file = "[CONST]\r\nGAME=\"a b\"\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "\"a b\""},
      {.name = "value after first =",
       .file = "[CONST]\r\nGAME=a=b\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "a=b"},
      {.name = "names without case",
       .file = "[const]\r\ngame=x\r\n",
       .section = "Const",
       .key = "GAME",
       .defaultValue = "",
       .expected = "x"},
      {.name = "blanks around names",
       .file = "  [ CONST ]  \r\n  GAME  =x\r\n",
       .section = "CONST",
       .key = " GAME ",
       .defaultValue = "",
       .expected = "x"},
      {.name = "Cyrillic bytes compare as bytes",
       .file = "[\xCA\xCE\xCD]\r\nK=1\r\n",
       .section = "\xEA\xEE\xED",
       .key = "K",
       .defaultValue = "d",
       .expected = "d"},
      {.name = "Cyrillic value kept",
       .file = "[CONST]\r\nPLANET_NAME=\xC0\xEB\xFC\xF4\xE0\r\n",
       .section = "CONST",
       .key = "PLANET_NAME",
       .defaultValue = "",
       .expected = "\xC0\xEB\xFC\xF4\xE0"},
      {.name = "first of two keys",
       .file = "[CONST]\r\nGAME=one\r\nGAME=two\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "one"},
      {.name = "first of two sections",
       .file = "[CONST]\r\nGAME=one\r\n[CONST]\r\nGAME=two\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "one"},
      {.name = "only the first section is searched",
       .file = "[CONST]\r\nTURN=1\r\n[CONST]\r\nGAME=two\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "d",
       .expected = "d"},
      {.name = "key of the next section",
       .file = "[CONST]\r\n[COMMON]\r\nGAME=x\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "d",
       .expected = "d"},
      {.name = "key before any section",
       .file = "GAME=x\r\n[CONST]\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "d",
       .expected = "d"},
      {.name = "comment is no key",
       .file = "[CONST]\r\n;GAME=x\r\n  ; GAME=y\r\nGAME=z\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "z"},
      {.name = "line without = is no key",
       .file = "[CONST]\r\nGAME\r\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "d",
       .expected = "d"},
      {.name = "LF file",
       .file = "[COMMON]\nA=1\n[CONST]\nGAME=lf\n",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "lf"},
      {.name = "CR file",
       .file = "[COMMON]\rA=1\r[CONST]\rGAME=cr\r",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "cr"},
      {.name = "last line without end",
       .file = "[CONST]\r\nGAME=last",
       .section = "CONST",
       .key = "GAME",
       .defaultValue = "",
       .expected = "last"},
  };
  // PutIni replaces or removes the file on each round, so nothing carries over from the row
  // before. EXPECT rather than ASSERT lets the remaining rows run after a failure.
  for (const auto& c : cases) {
    PutIni(c.file);
    EXPECT_EQ(IniReadStr(Ini(), c.section, c.key, c.defaultValue), c.expected) << c.name;
  }
}

// What the read of `path` gave, in a child that a hang or a read without end
// cannot take down with the test: the value, or the error's message.
std::string ReadInAChild(const std::string& path) {
  // The pipe has to exist before the fork so that both processes inherit its two ends: [0] for
  // reading in the parent, [1] for writing in the child.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    ::alarm(10);              // a FIFO without a writer would block for ever
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer's shadow memory needs the whole address space
    // 1u << 30 is 1 GiB of address space, set as both soft and hard limit. Once it is used up an
    // allocation fails, which normally surfaces as std::bad_alloc and is then reported below like
    // any other error.
    const rlimit memory{1u << 30, 1u << 30};  // /dev/zero would be read until memory ran out
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    std::string said;
    // An exception must not leave the child's branch. It would unwind into the copy of the test
    // runner that the fork made, and the child would go on running tests as a second process.
    try {
      // The prefix keeps a value that was read apart from an error message, so a default of
      // EmptyGame arrives as "value EmptyGame".
      said = "value " + IniReadStr(path, "CONST", "GAME", "EmptyGame");
    } catch (const std::exception& error) {
      said = error.what();
    }
    // The text is short enough for one write to the pipe. The child then leaves through _exit,
    // which skips exit handlers and does not flush the stdio buffers copied from the parent, so no
    // test output appears twice.
    static_cast<void>(::write(pipeFds[1], said.data(), said.size()));
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // The parent has just closed its own writing end. If it stayed open, read would never report the
  // end of the data, even after the child was gone. The loop stops at 0, the end, or at -1, an
  // error.
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, got);
  ::close(pipeFds[0]);
  // Waiting comes after the pipe is drained: a child blocked on a full pipe would never end if the
  // parent waited first. It also collects the child, so no zombie stays behind.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal, such as SIGALRM after the ten seconds, did not exit normally.
  // Whatever it sent is then dropped in favour of a text that matches no expected result.
  return WIFEXITED(status) ? said : "the child did not end by itself";
}

// A settings file that is there but is no regular file is not a file of
// defaults: it is refused before a byte is read, without waiting on a FIFO.
// Nothing at the path, or a link to nothing, is the missing file of defaults.
TEST_F(IniTest, WhatIsThereButIsNoReadableFileIsAnError) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    // Each one creates its object at the path it is given, which must be free at that moment.
    void (*make)(const std::string& path);
    std::string said;  // empty: "Cannot open file <path>"
  };
  // The link that points to itself fails to resolve with a different error (ELOOP) from a link to
  // nothing (ENOENT), which is why the first is an error and the second counts as a missing file.
  // The target "gone" is relative, so it is looked up in the temporary folder, where nothing has
  // that name.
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
    // remove_all clears a folder, a FIFO or a link alike, and it removes a link itself without
    // following it, so /dev/zero is not touched. The overload with an error code does not throw on
    // a file system error; on the first round there is nothing to remove.
    std::filesystem::remove_all(Ini(), ignored);
    c.make(Ini());
    EXPECT_EQ(ReadInAChild(Ini()), c.said.empty() ? "Cannot open file " + Ini() : c.said) << c.name;
  }
}

TEST_F(IniTest, EveryReadSeesTheFileAsItIsNow) {
  // Both versions of the file have the same length and are written in quick succession, so a cache
  // that judged freshness by size or by a coarse time stamp would still answer 3000 on the second
  // read.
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
  // Rows that must be refused fall back to 2500. Range errors split: 1e-400 is too small for a
  // double and gives 0, while 1e999 and -1e999 are too large and give the default instead of an
  // infinity. Blanks around the number are dropped, but a tab makes it invalid, as the tab in
  // "3000\t" shows.
  const FloatCase cases[] = {
      {.text = "3000", .expected = 3000},    {.text = " 3000.5 ", .expected = 3000.5},
      {.text = "2.5e3", .expected = 2500},   {.text = "2.5E+3", .expected = 2500},
      {.text = "+1.5", .expected = 1.5},     {.text = "-.5", .expected = -0.5},
      {.text = "5.", .expected = 5},         {.text = "0.1", .expected = 0.1},
      {.text = "1e-400", .expected = 0},     {.text = "2,5E3", .expected = 2500},
      {.text = "3000 km", .expected = 2500}, {.text = "", .expected = 2500},
      {.text = ".", .expected = 2500},       {.text = "1e", .expected = 2500},
      {.text = "1e+", .expected = 2500},     {.text = "e3", .expected = 2500},
      {.text = "+", .expected = 2500},       {.text = "1.2.3", .expected = 2500},
      {.text = "1 000", .expected = 2500},   {.text = "inf", .expected = 2500},
      {.text = "nan", .expected = 2500},     {.text = "0x10", .expected = 2500},
      {.text = "1e999", .expected = 2500},   {.text = "-1e999", .expected = 2500},
      {.text = "3000\t", .expected = 2500},  {.text = "1d3", .expected = 2500},
  };
  for (const auto& c : cases) {
    PutIni("[COMMON]\r\nMaxSizePlanet=" + c.text + "\r\n");
    EXPECT_EQ(IniReadFloat(Ini(), "COMMON", "MaxSizePlanet", 2500), c.expected) << c.text;
  }
}

TEST_F(IniTest, ReadFloatIgnoresTheProcessLocale) {
  // The locale files get a folder of their own, apart from the one that holds the INI.
  TempFolder localeFolder;
  double withPoint = 0;
  double withComma = 0;
  {
    const testing::ScopedCommaNumeric comma(localeFolder.path());
    // Without an active comma locale the reads below would pass and prove nothing, so the test
    // stops here. ASSERT returns from the function, and the destructor of `comma` still runs.
    ASSERT_TRUE(comma.active()) << testing::kCommaLocaleMissing;
    PutIni("[COMMON]\r\nMaxSizePlanet=3000.5\r\nOther=2,5\r\n");
    withPoint = IniReadFloat(Ini(), "COMMON", "MaxSizePlanet", 2500);
    // The default 7 is neither 2 nor 2.5, the results a parser would give if it stopped at the
    // comma or took it as the decimal sign. Getting 7 therefore shows that "2,5" was refused as a
    // whole.
    withComma = IniReadFloat(Ini(), "COMMON", "Other", 7);
  }
  // The results are compared after the block has ended, so `comma` is already destroyed when the
  // checks, and any failure message with its numbers, are made.
  EXPECT_EQ(withPoint, 3000.5);
  EXPECT_EQ(withComma, 7);
}

struct IntCase {
  std::string text;
  std::int32_t expected;
};

TEST_F(IniTest, ReadIntTakesDecimalAndHexWithinThirtyTwoBits) {
  // The default -7 is not the value of any text in the table, so it always means a refusal.
  // Leading zeros do not switch to octal: 0010 is 10, not 8. Hex must fit the positive range:
  // 0x7FFFFFFF is accepted, but 0x80000000 is 2147483648, one past INT32_MAX, and is refused
  // rather than wrapped to a negative number. A sign is taken only with decimal digits, so -0x10
  // and +$10 fail.
  const IntCase cases[] = {
      {.text = "12", .expected = 12},
      {.text = " 42 ", .expected = 42},
      {.text = "+5", .expected = 5},
      {.text = "-5", .expected = -5},
      {.text = "0010", .expected = 10},
      {.text = "0", .expected = 0},
      {.text = "2147483647", .expected = 2147483647},
      {.text = "-2147483648", .expected = INT32_MIN},
      {.text = "0x10", .expected = 16},
      {.text = "0X1f", .expected = 31},
      {.text = "$10", .expected = 16},
      {.text = "$fF", .expected = 255},
      {.text = "0x7FFFFFFF", .expected = INT32_MAX},
      {.text = "abc", .expected = -7},
      {.text = "", .expected = -7},
      {.text = "2147483648", .expected = -7},
      {.text = "-2147483649", .expected = -7},
      {.text = "99999999999999999999", .expected = -7},
      {.text = "0x80000000", .expected = -7},
      {.text = "$100000000", .expected = -7},
      {.text = "0x", .expected = -7},
      {.text = "$", .expected = -7},
      {.text = "+", .expected = -7},
      {.text = "-0x10", .expected = -7},
      {.text = "+$10", .expected = -7},
      {.text = "0x-1", .expected = -7},
      {.text = "0xg", .expected = -7},
      {.text = "1.0", .expected = -7},
      {.text = "12 3", .expected = -7},
      {.text = "1e3", .expected = -7},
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
  // The rows for zero use a default of true, and those for other integers a default of false, so a
  // fallback would show. "yes" appears with both defaults to prove that it is not understood at
  // all and merely passes the default through.
  const BoolCase cases[] = {
      {.text = "1", .defaultValue = false, .expected = true},
      {.text = "2", .defaultValue = false, .expected = true},
      {.text = "-1", .defaultValue = false, .expected = true},
      {.text = "0", .defaultValue = true, .expected = false},
      {.text = "0x0", .defaultValue = true, .expected = false},
      {.text = "$0", .defaultValue = true, .expected = false},
      {.text = "yes", .defaultValue = false, .expected = false},
      {.text = "yes", .defaultValue = true, .expected = true},
      {.text = "true", .defaultValue = true, .expected = true},
      {.text = "", .defaultValue = true, .expected = true},
      {.text = std::nullopt, .defaultValue = true, .expected = true},
      {.text = std::nullopt, .defaultValue = false, .expected = false},
  };
  for (const auto& c : cases) {
    // Both arms become a std::string. With nullopt the section stands without the key, whereas ""
    // writes the key with an empty value; the two are different files, but both must yield the
    // default.
    PutIni(c.text ? "[CONDITIONS]\r\nYesTerraforming=" + *c.text + "\r\n" : "[CONDITIONS]\r\n");
    EXPECT_EQ(IniReadBool(Ini(), "CONDITIONS", "YesTerraforming", c.defaultValue), c.expected)
        << c.text.value_or("(missing)") << " default " << c.defaultValue;
  }
}

// ---- writing -----------------------------------------------------------------

struct WriteCase {
  // `before` is nullopt when there is no file yet. `after` is the whole file expected, so a change
  // to any other line fails the case too.
  const char* name;
  std::optional<std::string> before;
  std::string section, key, value, after;
};

TEST_F(IniTest, WriteChangesOnlyWhatItMust) {
  // The sample mixes what a rewrite could damage: comment lines, a blank line, a line without an
  // equals sign and a section that follows another.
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
  // The rows fix where a new key goes: after the last line of the section that is neither blank
  // nor a comment. PLANET=12 thus lands below "note without equals" but above the blank line and
  // "; end of CONST"; with only a comment in the section, it lands right below the header. A
  // replaced line is built anew from the key as the file spells it, so "  game = x" becomes
  // "game=y". Line ends all become CR LF, even on lines that were not asked to change.
  const WriteCase cases[] = {
      {.name = "value replaced in place",
       .before = variant,
       .section = "CONST",
       .key = "TURN",
       .value = "6",
       .after =
           "; Tovrask variant\r\n[CONST]\r\nGAME=game1\r\nTURN=6\r\nnote without equals\r\n\r\n"
           "; end of CONST\r\n[CONDITIONS]\r\nYesTerraforming=0\r\n"},
      {.name = "new key after the last key line",
       .before = variant,
       .section = "CONST",
       .key = "PLANET",
       .value = "12",
       .after = "; Tovrask variant\r\n[CONST]\r\nGAME=game1\r\nTURN=5\r\nnote without equals\r\n"
                "PLANET=12\r\n\r\n; end of CONST\r\n[CONDITIONS]\r\nYesTerraforming=0\r\n"},
      {.name = "new key in the last section",
       .before = variant,
       .section = "CONDITIONS",
       .key = "YesSaveInfoInSubDir",
       .value = "1",
       .after = variant + "YesSaveInfoInSubDir=1\r\n"},
      {.name = "new section at the end",
       .before = variant,
       .section = "COMMON",
       .key = "MaxSizePlanet",
       .value = "2500.00",
       .after = variant + "[COMMON]\r\nMaxSizePlanet=2500.00\r\n"},
      {.name = "new file",
       .before = std::nullopt,
       .section = "CONST",
       .key = "GAME",
       .value = "game1",
       .after = "[CONST]\r\nGAME=game1\r\n"},
      {.name = "empty file",
       .before = "",
       .section = "CONST",
       .key = "GAME",
       .value = "game1",
       .after = "[CONST]\r\nGAME=game1\r\n"},
      {.name = "value trimmed",
       .before = "",
       .section = "CONST",
       .key = "GAME",
       .value = "  my game  ",
       .after = "[CONST]\r\nGAME=my game\r\n"},
      {.name = "empty value",
       .before = "[CONST]\r\nGAME=x\r\n",
       .section = "CONST",
       .key = "GAME",
       .value = "   ",
       .after = "[CONST]\r\nGAME=\r\n"},
      {.name = "key keeps its spelling",
       .before = "[const]\r\n  game = x\r\n",
       .section = "CONST",
       .key = "GAME",
       .value = "y",
       .after = "[const]\r\ngame=y\r\n"},
      {.name = "key right after a header with no keys",
       .before = "[CONST]\r\n\r\n;c\r\n[X]\r\n",
       .section = "CONST",
       .key = "GAME",
       .value = "g",
       .after = "[CONST]\r\nGAME=g\r\n\r\n;c\r\n[X]\r\n"},
      {.name = "comment with the key's name is no key",
       .before = "[CONST]\r\n;GAME=old\r\n",
       .section = "CONST",
       .key = "GAME",
       .value = "g",
       .after = "[CONST]\r\nGAME=g\r\n;GAME=old\r\n"},
      {.name = "first of two keys replaced",
       .before = "[CONST]\r\nGAME=1\r\nGAME=2\r\n",
       .section = "CONST",
       .key = "GAME",
       .value = "3",
       .after = "[CONST]\r\nGAME=3\r\nGAME=2\r\n"},
      {.name = "first of two sections changed",
       .before = "[CONST]\r\nA=1\r\n[CONST]\r\nGAME=2\r\n",
       .section = "CONST",
       .key = "GAME",
       .value = "3",
       .after = "[CONST]\r\nA=1\r\nGAME=3\r\n[CONST]\r\nGAME=2\r\n"},
      {.name = "LF and CR lines end with CR LF",
       .before = "[CONST]\nA=1\rB=2",
       .section = "CONST",
       .key = "A",
       .value = "0",
       .after = "[CONST]\r\nA=0\r\nB=2\r\n"},
      {.name = "last line without end",
       .before = "[CONST]\r\nA=1",
       .section = "COMMON",
       .key = "B",
       .value = "2",
       .after = "[CONST]\r\nA=1\r\n[COMMON]\r\nB=2\r\n"},
      {.name = "Cyrillic bytes kept",
       .before = "[CONST]\r\nPLANET_NAME=x\r\n",
       .section = "CONST",
       .key = "PLANET_NAME",
       .value = "\xC0\xEB\xFC\xF4\xE0",
       .after = "[CONST]\r\nPLANET_NAME=\xC0\xEB\xFC\xF4\xE0\r\n"},
  };
  for (const auto& c : cases) {
    PutIni(c.before);
    IniWriteStr(Ini(), c.section, c.key, c.value);
    // FileBytes gives an optional, so a file that was never created differs from every expected
    // text instead of passing as an empty one.
    EXPECT_EQ(FileBytes(Ini()), c.after) << c.name;
  }
}

TEST_F(IniTest, WrittenBooleansAreOneAndZeroAndReadBack) {
  // No file exists yet: the first call creates it with the section, and the second must find that
  // section and add its key below the first.
  IniWriteBool(Ini(), "CONDITIONS", "YesTerraforming", true);
  IniWriteBool(Ini(), "CONDITIONS", "YesSaveInfoInSubDir", false);
  EXPECT_EQ(FileBytes(Ini()), "[CONDITIONS]\r\nYesTerraforming=1\r\nYesSaveInfoInSubDir=0\r\n");
  // Each read asks with the opposite of the written value as default, so a key that was not found
  // would fail the check.
  EXPECT_TRUE(IniReadBool(Ini(), "CONDITIONS", "YesTerraforming", false));
  EXPECT_FALSE(IniReadBool(Ini(), "CONDITIONS", "YesSaveInfoInSubDir", true));
}

// The keys of one command, written with one write, leave the bytes that
// writing them one by one leaves, whatever the file held before.
TEST_F(IniTest, EntriesWrittenAtOnceGiveTheBytesOfTheKeyByKeyWrites) {
  // The order matters, because later entries must see the effect of earlier ones: GAME comes twice
  // and "again" has to win, and "const" has to land in the section that "CONST" names. Blanks, an
  // empty value and line ends inside a key or a value are there because both ways of writing must
  // treat them alike.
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
  // The starting files cover no file, an empty one, old keys with comments after them, mixed line
  // ends with a doubled key and a doubled section, and sections partly foreign to the entries.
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
    // The result of the single writes is kept before the file is reset, since the second way of
    // writing starts from the same bytes at the same path.
    const std::optional<std::string> keyByKey = FileBytes(Ini());
    PutIni(before);
    IniWriteEntries(Ini(), entries);
    EXPECT_EQ(FileBytes(Ini()), keyByKey);
    // The listing must hold the INI alone, so neither way of writing may leave a helper file
    // beside it.
    EXPECT_EQ(FolderNames(temp.path()), std::vector<std::string>{"Tovrask.ini"});
  }
}

TEST_F(IniTest, NoEntriesWriteNothing) {
  IniWriteEntries(Ini(), {});
  // FileBytes is false here only if there is no file; an empty file would count as present and
  // fail.
  EXPECT_FALSE(FileBytes(Ini()));
  IniWriteEntries(temp.File("missing/Tovrask.ini"), {});  // not even a failure
}

void ExpectUnableToWrite(const std::string& path, const std::string& section) {
  // The message must carry the path exactly as the caller gave it. The callers check separately
  // what is left on disk.
  EXPECT_EQ(testing::ErrorOf([&] { IniWriteStr(path, section, "GAME", "game1"); }),
            "Unable to write to " + path);
}

TEST_F(IniTest, WritingIntoAMissingFolderFailsAndCreatesNoFolder) {
  const std::string path = temp.File("!game1/#12/Var1/Tovrask.ini");
  ExpectUnableToWrite(path, "CONST");
  // Even the outermost missing folder, !game1, must not appear, nor any stray file next to it.
  EXPECT_TRUE(FolderNames(temp.path()).empty());
}

TEST_F(IniTest, WritingOverAFolderFails) {
  ::mkdir(Ini().c_str(), 0755);
  ExpectUnableToWrite(Ini(), "CONST");
  // The folder in the way must still be there: a writer may not remove it to make room for its
  // file.
  EXPECT_TRUE(DirectoryExists(Ini()));
}

// ---- real faults -------------------------------------------------------------

const std::string kOldIni = "[CONST]\r\nGAME=old\r\n";

class IniFaultTest : public IniTest {
 protected:
  // The faults act on this subfolder rather than on the fixture's folder itself. That leaves a
  // parent folder outside it, which the test of an unsearchable folder needs.
  std::string Disk() const { return temp.File("disk"); }
  std::string Target() const { return Disk() + "/Tovrask.ini"; }
  void SetUp() override {
    ::mkdir(Disk().c_str(), 0755);
    // The folder has to be made first, since the file lies inside it. Every fault test then starts
    // from these known bytes, and keeping them is what most of the checks below are about.
    PutFileBytes(Target(), kOldIni);
  }
  // Fills in the folder and the file that the fault applies to, so a test names only the fault and
  // the call. A call here starts with the name of an operation, followed by its arguments.
  ChildReport Run(Fault fault, const faults::ChildCall& call) {
    return faults::RunUnderFault({fault, Disk(), Target(), 0}, call);
  }
};

TEST_F(IniFaultTest, FullDiskRaisesUnableToWriteAndKeepsTheFile) {
  ChildReport report = Run(Fault::FullDisk, {"ini-write", "CONST", "GAME", "new"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Unable to write to " + Target());
  EXPECT_EQ(report.content, kOldIni);
  // The comparison is exact: a half-written file left beside the INI and the filler would show up
  // as a third name.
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
  // On POSIX, replacing a file by rename needs write access to its folder, not to the file. A
  // writer that works that way would not be stopped by the file's own protection, so the refusal
  // has to be tested on its own.
  EXPECT_EQ(report.outcome, "Unable to write to " + Target());
  EXPECT_EQ(FileBytes(Target()), kOldIni);
}

TEST_F(IniFaultTest, AnInputOutputErrorOnSyncOrCloseRaisesUnableToWrite) {
  // SetUp runs once for the test, not once per round, so the second fault starts from the file
  // that the first one had to leave intact.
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

  // This time the fault is aimed at the folder, with its parent as the place around it, so the
  // file's own permissions play no part.
  report = faults::RunUnderFault({Fault::NoReadAccess, temp.path(), Disk(), 0},
                                 {"ini-read-below", "Tovrask.ini", "CONST", "GAME", "EmptyGame"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Cannot open folder " + Disk() + "/");
  // none.ini does not exist, but without the right to search the folder that cannot be known. The
  // answer must be the same error as for a file that is there, not the default.
  report = faults::RunUnderFault({Fault::NoReadAccess, temp.path(), Disk(), 0},
                                 {"ini-read-below", "none.ini", "CONST", "GAME", "EmptyGame"});
  EXPECT_EQ(report.outcome, "Cannot open folder " + Disk() + "/") << "missing or not, unseen";
}

// A file that cannot be read is not replaced by one that holds only the new key.
TEST_F(IniFaultTest, UnreadableFileIsNotOverwritten) {
  // The key differs from the one in the file on purpose. A writer that took the unreadable file
  // for an empty one would leave just [CONST] with TURN=6, and GAME=old would be lost.
  ChildReport report = Run(Fault::NoReadAccess, {"ini-write", "CONST", "TURN", "6"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Unable to write to " + Target());
  EXPECT_EQ(FileBytes(Target()), kOldIni);
  EXPECT_EQ(FolderNames(Disk()), (std::vector<std::string>{"Tovrask.ini"}));
}

}  // namespace
}  // namespace tovrask
