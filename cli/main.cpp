// tovrask-calc: the Calculate command of the window, for batch work and scripts.
//
// Data flow: the program folder DIR is read into a window held in memory by the
// window's own creation sequence; the Calculate command runs on it exactly as
// on the window; with --save it also saves as the window does at the end of a
// calculation. The table (or, with --report, the report) goes to standard
// output in UTF-8, an error's message to standard error. Exit status: 0 done,
// 1 an error (nothing printed), 2 wrong usage.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "storage/session.h"
#include "storage/textfile.h"
#include "storage/window_state.h"
#include "text/cp1251.h"
#include "text/datetime.h"
#include "text/errors.h"

namespace {

using tovrask::TovraskError;

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "Usage: tovrask-calc [--save] [--report] DIR\n"
    "Calculates the planet of the program folder DIR as the window does and prints\n"
    "the result table in UTF-8.\n"
    "  --save    also save, as the window does at the end of a calculation\n"
    "  --report  print the report instead of the table\n"
    "  --help    print this text\n"
    "SOURCE_DATE_EPOCH, when set, gives the date and time (in UTC).\n";

constexpr const char* kShortUsage =
    "Usage: tovrask-calc [--save] [--report] DIR\n"
    "Try 'tovrask-calc --help' for more information.\n";

struct Options {
  bool save = false;
  bool report = false;
  bool help = false;
  std::string dir;
};

class UsageError : public std::exception {
 public:
  const char* what() const noexcept override { return "wrong usage"; }
};

Options ParseArguments(const std::vector<std::string>& args) {
  Options options;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--save") {
      options.save = true;
    } else if (arg == "--report") {
      options.report = true;
    } else if (arg == "--help") {
      options.help = true;
    } else {
      throw UsageError();
    }
  }
  if (options.help) return options;
  if (operands.size() != 1 || operands[0].empty()) throw UsageError();
  options.dir = operands[0];
  return options;
}

// The program's folder as the core wants it: absolute, ending in '/', in
// Windows-1251 like every text of the core.
std::string ProgramDirOf(const std::string& argument) {
  std::string dir = std::filesystem::absolute(argument).lexically_normal().string();
  if (dir.back() != '/') dir += '/';
  std::optional<std::string> cp1251 = tovrask::Utf8ToCp1251(dir);
  if (!cp1251) throw std::runtime_error("The folder's path cannot be held in Windows-1251: " + dir);
  if (!tovrask::DirectoryExists(*cp1251)) {
    throw TovraskError("Cannot open folder " + *cp1251);
  }
  return *cp1251;
}

// SOURCE_DATE_EPOCH, when set: seconds since 1970, for reproducible output.
std::optional<std::time_t> FixedTime() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr) return std::nullopt;
  std::string digits = text;
  if (digits.empty() || digits.size() > 18 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    throw std::runtime_error("SOURCE_DATE_EPOCH is not a number of seconds: " + digits);
  }
  return static_cast<std::time_t>(std::stoll(digits));
}

std::string FormatTime(std::time_t seconds, bool utc) {
  std::tm parts{};
  if (utc ? gmtime_r(&seconds, &parts) == nullptr : localtime_r(&seconds, &parts) == nullptr) {
    throw std::runtime_error("The date and time cannot be read");
  }
  return tovrask::DateTimeText(parts);  // as the window writes it
}

// The short date and the long time of the user's locale.
std::function<std::string()> MakeClock() {
  std::setlocale(LC_TIME, "");
  const std::optional<std::time_t> fixed = FixedTime();
  return [fixed] { return FormatTime(fixed ? *fixed : std::time(nullptr), fixed.has_value()); };
}

// The decimal separator of the user's locale, for the number fields; the
// process itself keeps the "C" numbers.
char LocaleDecimalSeparator() {
  char separator = '.';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && point[0] != '\0' && point[1] == '\0') separator = point[0];
  }
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

void PrintLines(const tovrask::Lines& lines) {
  std::string out;
  for (const std::string& line : lines) out += tovrask::Cp1251ToUtf8(line) + "\n";
  std::cout << out << std::flush;
  if (!std::cout) throw std::runtime_error("Cannot write to standard output");
}

int Calculate(const Options& options) {
  tovrask::Environment env;
  env.now = MakeClock();
  env.decimalSeparator = LocaleDecimalSeparator();
  tovrask::MemoryWindowState window;
  tovrask::AppContext app;
  tovrask::CreateSequence(window, app, ProgramDirOf(options.dir));
  tovrask::CalculateTable(window, app, env, tovrask::CalculateHooks{});
  if (options.save) tovrask::SaveCalculation(window, app, env);
  const tovrask::MemoId shown = options.report ? tovrask::MemoId::Memo3 : tovrask::MemoId::Memo1;
  PrintLines(window.Memo(shown).All());
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << kUsage << std::flush;
      return std::cout ? EXIT_SUCCESS : kExitError;
    }
    return Calculate(options);
  } catch (const UsageError&) {
    std::cerr << kShortUsage;
    return kExitUsage;
  } catch (const TovraskError& error) {
    std::cerr << tovrask::Cp1251ToUtf8(error.what()) << "\n";
    return kExitError;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return kExitError;
  }
}
