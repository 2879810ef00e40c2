// tovrask-calc: the Calculate command of the window, for batch work and scripts.
//
// Data flow: the program folder DIR is read into a SavedVariant by the window's
// own creation sequence (storage/session.h), which takes an empty folder for
// the first start's defaults; the run (engine/run.h) takes the value's schedule
// lines and its fixed terraforming flag, and returns the table and the report;
// with --save the value keeps the run's result and is saved as the window
// saves at the end of a calculation. The table (or, with --report, the report)
// goes to standard output in UTF-8; a terminal is shown each control character
// that comes from the files as '?', the program's own tabs and line ends as
// they are (terminal_text.h). The planner's forms (--csv, --json, --summary,
// --solve, --best-turn, --compare; plan_forms.h) read each folder as the
// window's load does, refusing one without a saved variant, and write nothing;
// the game's forms (--game, --game-csv, --manifest, --destination, --allocate,
// --ships; game_forms.h) read a game folder "!GAME/" of a program folder, and
// also write nothing. The import (--import; import_form.h) writes a planets table into a
// game folder as new variants, which it may have to make.
// Every message on standard error begins with "tovrask-calc: "; a usage error
// (UsageError, plan_options.h) says what is wrong, then the short usage. Exit
// status: 0 done; 1 an error, its message on standard error (--compare and the
// game's forms print the lines of the other folders or planets all the same,
// the table's form and the other planner's forms print nothing); 2 wrong
// usage; 3 a goal that cannot be reached.
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/import_form.h"
#include "cli/plan_forms.h"
#include "cli/plan_options.h"
#include "cli/terminal_text.h"
#include "engine/numbers.h"
#include "storage/program_folder.h"
#include "storage/session.h"
#include "storage/textfile.h"
#include "text/cp1251.h"
#include "text/datetime.h"
#include "text/errors.h"
#include "text/program_facts.h"

namespace {

using tovrask::TovraskError;
using tovrask::cli::UsageError;

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// The line ends of the CSV (CR LF) and JSON forms, which a terminal gets as they are.
constexpr std::string_view kDataSeparators = "\r\n";

// Every message on standard error begins with the program's name.
constexpr const char* kProgramPrefix = "tovrask-calc: ";

constexpr const char* kUsage =
    "Usage: tovrask-calc [--save] [--report] DIR\n"
    "       tovrask-calc --csv [--until N] DIR\n"
    "       tovrask-calc --json [--until N] DIR\n"
    "       tovrask-calc --summary [--until N] DIR\n"
    "       tovrask-calc --solve COL|CAP --turn T --by N DIR\n"
    "       tovrask-calc --best-turn COL|CAP --value V DIR\n"
    "       tovrask-calc --compare [--until N] DIR DIR...\n"
    "       tovrask-calc --game [--until N] GAMEDIR\n"
    "       tovrask-calc --game-csv [--until N] GAMEDIR\n"
    "       tovrask-calc --manifest GAMEDIR\n"
    "       tovrask-calc --destination COL|CAP --value V --turn T [--until N] GAMEDIR\n"
    "       tovrask-calc --allocate COL|CAP --value V --turn T [--step S] [--until N]\n"
    "                    GAMEDIR\n"
    "       tovrask-calc --ships FILE [--until N] GAMEDIR\n"
    "       tovrask-calc --import FILE [--turn T] [--dry-run] GAMEDIR\n"
    "       tovrask-calc -h|--help | --version\n"
    "Calculates the planet of the program folder DIR as the window does. Every form\n"
    "reads DIR as loading a variant does and writes nothing, except with --save.\n"
    "The table's form, like the window's first start, runs the defaults for a DIR\n"
    "that holds none of Tovrask.ini, COL_CAP.txt and Result.txt; the other forms\n"
    "refuse it (\"No saved variant in DIR\"), as the window's load does.\n"

    "  (no form)   print the result table in UTF-8\n"
    "  --save      also save, as the window does at the end of a calculation\n"
    "  --report    print the report instead of the table\n"
    "  --csv       print the rows as CSV (RFC 4180, CR LF line ends), with the header\n"
    "              turn,size,res,pop,col,l,ind,cap,terraforming; numbers read back\n"
    "              exactly; terraforming is 1 in the turns it acted\n"
    "  --json      print the inputs, the summary and the rows as JSON: the inputs as\n"
    "              the run reads them (numbers as numbers), the schedule as orders\n"
    "              (turn, kind, value, line) and faulty lines (line, text, message),\n"
    "              and under \"texts\" every field and schedule line as typed\n"
    "  --summary   print the summary, one \"key: value\" line each:\n"
    "                full_build_turn        the turn the planet was fully built, or none\n"
    "                terraforming_end_turn  the turn terraforming ended, or none\n"
    "                terraforming_end       Size>... or Res<0, or none\n"
    "                stop                   why the run stopped; none when it goes on\n"
    "                                       after N\n"
    "                rows                   rows of the table, the starting row too\n"
    "                total_production       the sum of L over the computed turns\n"
    "                final                  the last row: turn, size, res, pop, col, l,\n"
    "                                       ind, cap\n"
    "  --until N   stop at turn N: the rows of --csv and --json end there (or at the\n"
    "              run's last row), and the summary counts up to N; after a run's\n"
    "              last row its L counts on; for the game's forms, the game's last\n"
    "              turn\n"
    "  --solve KIND --turn T --by N\n"
    "              the least V (a multiple of 0.01) of KIND, COL or CAP, that must\n"
    "              arrive in turn T for the planet to be fully built by turn N: prints\n"
    "              the order \"ON T KIND = V\", then the summary of the run with it\n"
    "  --best-turn KIND --value V\n"
    "              the arrival turn for V of KIND that builds the planet up earliest\n"
    "              (the latest such turn on a tie): prints the order, then the summary\n"
    "  --compare   one tab-separated line per DIR after a header line: game, planet,\n"
    "              name, variant, full_build_turn, stop, total_production up to a\n"
    "              common turn N (the largest last turn without --until), N, DIR\n"
    "  --ships FILE\n"
    "              the best joint split of the ships under way that a table (FILE -\n"
    "              for standard input) gives: a header naming ship, kind (COL or\n"
    "              CAP), value, optional step (1 without it), planet (the planet\n"
    "              folder's name, or its number: 12 for #12) and turn (the ship's\n"
    "              arrival there, after the game's start turn); one row per ship\n"
    "              and planet it reaches, separated as for --import. Prints each\n"
    "              order as PLANET, a tab and \"ON T KIND = A\" (planets in the\n"
    "              game's order, ships in the table's, no amount of 0), then\n"
    "              \"gain: G\" and \"production: P\"; a bad row (named by its line\n"
    "              and column) stops it before anything is computed\n"
    "  --import FILE\n"
    "              a planets table (FILE - for standard input) into GAMEDIR: a header\n"
    "              naming planet and/or name, size, res, pop, col, ind, cap, optional\n"
    "              turn, terraforming, variant; separated by tabs, semicolons or\n"
    "              commas. One new variant folder per row, calculated and saved as F9\n"
    "              with auto-save does it, each planet's schedule less the orders\n"
    "              that have acted, and chosen in Game.ini. Prints where each plan\n"
    "              differs from the table, then the new variants; a bad row or a\n"
    "              failed write leaves GAMEDIR as it was\n"
    "  --turn T    with --import: the turn of a table without a turn column\n"
    "  --dry-run   with --import: print the same, write nothing\n"
    "  -h, --help  print this text\n"
    "  --version   print the program's name and version\n"
    "Exit status: 0 done, 1 an error (its message on standard error), 2 wrong usage\n"
    "(what is wrong, then the short usage, on standard error), 3 the goal of --solve\n"
    "or --best-turn cannot be reached.\n"
    "SOURCE_DATE_EPOCH, when set, gives the date and time (in UTC).\n";

const std::string kVersion = std::string("tovrask-calc: ") + tovrask::kProgramFileName + " " +
                             tovrask::kProgramVersion + "\n";

constexpr const char* kShortUsage =
    "Usage: tovrask-calc [--save] [--report] DIR\n"
    "       tovrask-calc --csv|--json|--summary [--until N] DIR\n"
    "       tovrask-calc --solve COL|CAP --turn T --by N DIR\n"
    "       tovrask-calc --best-turn COL|CAP --value V DIR\n"
    "       tovrask-calc --compare [--until N] DIR DIR...\n"
    "       tovrask-calc --game|--game-csv [--until N] GAMEDIR\n"
    "       tovrask-calc --manifest GAMEDIR\n"
    "       tovrask-calc --destination|--allocate COL|CAP --value V --turn T GAMEDIR\n"
    "       tovrask-calc --ships FILE [--until N] GAMEDIR\n"
    "       tovrask-calc --import FILE [--turn T] [--dry-run] GAMEDIR\n"
    "Try 'tovrask-calc --help' for more information.\n";

struct Options {
  bool save = false;
  bool report = false;
  bool help = false;
  bool version = false;
  std::optional<tovrask::cli::PlanForm> plan;  // a planner form instead of the table
  std::vector<std::string> dirs;
};

// The arguments of the options, which follow them ("--until 30" or "--until=30").
class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}
  bool Done() const { return next_ >= args_.size(); }
  std::string Next() { return args_[next_++]; }
  std::string ValueOf(const std::string& name, std::optional<std::string>& attached) {
    if (attached) return *std::exchange(attached, std::nullopt);
    if (Done()) throw UsageError(tovrask::cli::Quoted(name) + " needs an argument");
    return Next();
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
};

// An option that takes no argument was given one ("--save=1").
void RequireNoArgument(const std::string& name, const std::optional<std::string>& attached) {
  if (attached) throw UsageError(tovrask::cli::Quoted(name) + " takes no argument");
}

// The options of the table's form itself; false for any other.
bool ReadTableOption(Options& options, const std::string& name) {
  if (name == "--save") {
    options.save = true;
  } else if (name == "--report") {
    options.report = true;
  } else if (name == "--help" || name == "-h") {
    options.help = true;
  } else if (name == "--version") {
    options.version = true;
  } else {
    return false;
  }
  return true;
}

// The folders fit the form: none is named by an empty text, the table takes
// one, and the planner's forms neither save nor report.
void RequireFittingForm(const Options& options) {
  for (const std::string& dir : options.dirs) {
    if (dir.empty()) throw UsageError("a folder's name cannot be empty");
  }
  if (options.plan) {
    const std::string form = tovrask::cli::Quoted(tovrask::cli::FormOption(options.plan->kind));
    if (options.save) throw UsageError("'--save' cannot be used with " + form);
    if (options.report) throw UsageError("'--report' cannot be used with " + form);
  } else if (options.dirs.size() != 1) {
    throw UsageError(options.dirs.empty()
                         ? std::string("no folder given")
                         : "one folder expected, not " + std::to_string(options.dirs.size()));
  }
}

Options ParseArguments(const std::vector<std::string>& args) {
  Options options;
  tovrask::cli::PlanOptions plan;
  bool optionsEnded = false;
  ArgumentReader reader(args);
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      options.dirs.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string> attached;
    if (equals != std::string::npos) attached = arg.substr(equals + 1);
    if (arg == "--") {
      optionsEnded = true;
    } else if (ReadTableOption(options, name)) {
      RequireNoArgument(name, attached);
    } else if (plan.Read(name, [&] { return reader.ValueOf(name, attached); })) {
      RequireNoArgument(name, attached);
    } else {
      throw UsageError("unknown option " + tovrask::cli::Quoted(name));
    }
  }
  if (options.help || options.version) return options;
  options.plan = plan.Form(options.dirs.size());
  RequireFittingForm(options);
  return options;
}

// The private runtime folder of the user: $XDG_RUNTIME_DIR when it is an
// absolute folder of the user's own; empty otherwise.
std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime == nullptr || runtime[0] != '/' || ::stat(runtime, &info) != 0) return {};
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return {};
  return runtime;
}

// The link through which the core names `dir` when Windows-1251 cannot hold
// its path: one per folder, so that runs side by side never share one.
std::string FolderLink(const std::string& dir) {
  const std::string runtime = RuntimeFolder();
  if (runtime.empty()) return {};
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of the folder's path
  for (unsigned char c : dir) hash = (hash ^ c) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return runtime + "/tovrask-calc." + name + ".folder";
}

// The folder's absolute path as the file system spells it, ending in '/'.
std::string AbsoluteFolder(const std::string& argument) {
  std::error_code ignored;
  return tovrask::WithFinalSlash(
      std::filesystem::absolute(argument, ignored).lexically_normal().string());
}

// The program's folder as the core wants it (the core's CoreFolderName, as
// the window names its folders): absolute, ending in '/', in Windows-1251.
std::string ProgramDirOf(const std::string& argument) {
  const std::string dir = AbsoluteFolder(argument);
  std::optional<std::string> cp1251 = tovrask::CoreFolderName(argument, FolderLink(dir));
  if (!cp1251) throw std::runtime_error("The folder's path cannot be held in Windows-1251: " + dir);
  if (!tovrask::DirectoryExists(*cp1251)) {
    throw TovraskError(tovrask::CannotOpenFolderMessage(*cp1251));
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

// Bytes for standard output, written at once.
void PrintOut(const std::string& bytes) {
  std::cout << bytes << std::flush;
  if (!std::cout) throw std::runtime_error("Cannot write to standard output");
}

// The table's lines (Windows-1251) in UTF-8, each with its line end.
void PrintLines(const tovrask::Lines& lines) {
  const bool terminal = tovrask::cli::IsTerminal(STDOUT_FILENO);
  std::string out;
  for (const std::string& line : lines) {
    const std::string utf8 = tovrask::Cp1251ToUtf8(line);
    out += (terminal ? tovrask::cli::ForTerminal(utf8) : utf8) + "\n";
  }
  PrintOut(out);
}

int Calculate(const Options& options, const tovrask::cli::FormFolder& folder) {
  if (folder.dir.empty()) throw std::runtime_error(folder.error);
  tovrask::Environment env;
  env.now = MakeClock();
  env.decimalSeparator = tovrask::UserDecimalSeparator();
  tovrask::AppContext app;
  tovrask::VariantLoad load = tovrask::CreateSequence(app, folder.dir);
  if (load.error) throw *load.error;
  const tovrask::RunResult result = options.save ? tovrask::CalculateCommand(load.variant, app, env)
                                                 : tovrask::CalculateTable(load.variant, app, env);
  PrintLines(options.report ? result.report : result.table);
  return EXIT_SUCCESS;
}

// The folders of the command line; a comparison keeps each one's error in its line.
std::vector<tovrask::cli::FormFolder> FormFolders(const std::vector<std::string>& dirs) {
  std::vector<tovrask::cli::FormFolder> folders;
  for (const std::string& dir : dirs) {
    tovrask::cli::FormFolder folder{dir, "", "", AbsoluteFolder(dir)};
    try {
      folder.dir = ProgramDirOf(dir);
    } catch (const TovraskError& error) {
      folder.error = tovrask::Cp1251ToUtf8(error.what());
    } catch (const std::exception& error) {
      folder.error = error.what();  // UTF-8 already: a path Windows-1251 cannot hold
    }
    folders.push_back(std::move(folder));
  }
  return folders;
}

// A form's lines (UTF-8), each field of a line after a tab, each line with its end.
void PrintFormLines(const std::vector<tovrask::cli::OutputLine>& lines) {
  const bool terminal = tovrask::cli::IsTerminal(STDOUT_FILENO);
  std::string out;
  for (const tovrask::cli::OutputLine& line : lines) {
    for (std::size_t k = 0; k < line.size(); ++k) {
      if (k > 0) out += '\t';
      out += terminal ? tovrask::cli::ForTerminal(line[k]) : line[k];
    }
    out += '\n';
  }
  PrintOut(out);
}

// A message on standard error, in UTF-8, after the program's name.
void PrintError(const std::string& utf8) {
  std::cerr << tovrask::cli::ForOutput(STDERR_FILENO, kProgramPrefix + utf8) << "\n";
}

void PrintUtf8Errors(const tovrask::Lines& errors) {
  for (const std::string& error : errors) PrintError(error);
}

// GAMEDIR of an import, which it makes when it is missing: its parent must be there.
tovrask::cli::FormFolder ImportFolder(const std::string& dir) {
  tovrask::cli::FormFolder folder{dir, "", "", AbsoluteFolder(dir)};
  try {
    std::error_code ignored;
    if (std::filesystem::exists(dir, ignored)) {
      folder.dir = ProgramDirOf(dir);
      return folder;
    }
    const std::filesystem::path path = std::filesystem::path(folder.path).parent_path();
    const std::optional<std::string> name = tovrask::Utf8ToCp1251(path.filename().string());
    if (!name) throw std::runtime_error("The folder's name cannot be held in Windows-1251: " + dir);
    folder.dir = ProgramDirOf(path.parent_path().string()) + *name + "/";
  } catch (const TovraskError& error) {
    folder.error = tovrask::Cp1251ToUtf8(error.what());
  } catch (const std::exception& error) {
    folder.error = error.what();
  }
  return folder;
}

void PrintOutput(const tovrask::cli::FormOutput& output) {
  PrintFormLines(output.lines);
  PrintUtf8Errors(output.errors);
}

int ImportForm(const Options& options) {
  const tovrask::cli::FormFolder folder = ImportFolder(options.dirs.front());
  const std::string table = tovrask::cli::ReadImportFile(options.plan->file);
  const tovrask::cli::FormOutput output = tovrask::cli::RunImportForm(
      *options.plan, folder, table, tovrask::UserDecimalSeparator(), MakeClock());
  PrintOutput(output);
  return output.status;
}

int PlanForm(const Options& options, const std::vector<tovrask::cli::FormFolder>& folders) {
  const bool terminal = tovrask::cli::IsTerminal(STDOUT_FILENO);
  const tovrask::cli::FormOutput output = tovrask::cli::RunPlanForm(
      *options.plan, folders, tovrask::UserDecimalSeparator(),
      [terminal](const std::string& bytes) {
        PrintOut(terminal ? tovrask::cli::ForTerminal(bytes, kDataSeparators) : bytes);
      });
  if (output.data.empty()) {
    PrintFormLines(output.lines);
  } else {
    PrintOut(tovrask::cli::ForOutput(STDOUT_FILENO, output.data, kDataSeparators));
  }
  PrintUtf8Errors(output.errors);
  return output.status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<tovrask::cli::FormFolder> folders;
  try {
    const Options options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help || options.version) {
      std::cout << (options.help ? kUsage : kVersion) << std::flush;
      return std::cout ? EXIT_SUCCESS : kExitError;
    }
    if (options.plan && options.plan->kind == tovrask::cli::FormKind::Import) {
      return ImportForm(options);
    }
    folders = FormFolders(options.dirs);
    if (options.plan) return PlanForm(options, folders);
    return Calculate(options, folders.front());
  } catch (const UsageError& error) {
    PrintError(error.what());
    std::cerr << kShortUsage;
    return kExitUsage;
  } catch (const TovraskError& error) {
    // A single folder's error; a comparison keeps each folder's in its line.
    PrintError(folders.size() == 1 ? tovrask::cli::NamedByItsPath(error.what(), folders.front())
                                   : tovrask::Cp1251ToUtf8(error.what()));
    return kExitError;
  } catch (const std::exception& error) {
    PrintError(error.what());
    return kExitError;
  }
}
