/*
 * Runs one storage call in a child process while a chosen file fault is in force, and reports what
 * the call said and what it left on disk. The parent sets up the fault with file modes, a small
 * mounted disk or a preloaded library, then starts its own program again with a special flag. In
 * that copy a static initializer finds the flag, checks that the fault holds, makes the call and
 * prints the results as hex lines before main can start. The parent gathers the output and turns
 * those lines into a report.
 */
#include "tests/storage/fault_child.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "storage/game_folder.h"
#include "storage/ini.h"
#include "storage/textfile.h"
#include "storage/variant.h"
#include "storage/variant_files.h"
#include "storage/variant_folders.h"
#include "tests/common/sanitizer.h"
#include "text/errors.h"

extern char** environ;

namespace tovrask::faults {

namespace {

constexpr const char* kChildFlag = "--tovrask-fault-child";
// Starts each line of the report. The child's standard output and standard error share one pipe,
// and the prefix tells the report from everything else in it.
constexpr const char* kReportPrefix = "tovrask-fault:";
// Set for every child, so that a child that somehow runs the tests starts no children itself.
constexpr const char* kChildMarker = "TOVRASK_FAULT_CHILD";
// The whole size of the small disk. The folder's own files have to fit on it as well, or the copy
// back fails and the set-up is given up.
constexpr std::size_t kDiskSize = 256 * 1024;

// These words go to the child as an argument, and for the preloaded library also into the
// environment. FaultInEffect compares against the same words, so both places must change together.
const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::FullDisk:
      return "full";
    case Fault::NoWriteAccess:
      return "nowrite";
    case Fault::NoReadAccess:
      return "noread";
    case Fault::ReadOnlyFile:
      return "readonly";
    case Fault::SyncFails:
      return "fsync";
    case Fault::CloseFails:
      return "close";
    case Fault::StopsAtSync:
      return "fsync-stop";
  }
  return "";
}

// Hex keeps any value on one line, whatever newlines or zero bytes it holds. The loop variable is
// unsigned so that a byte above 127 still gives a digit index from 0 to 15.
std::string ToHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// Reads the digits in pairs; a single digit left at the end is dropped.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// The link is resolved here in the parent. The path is later started through sh or setpriv, where
// /proc/self/exe would name that program and not the tests.
std::string SelfPath() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

// ---- the child's side ------------------------------------------------------

std::vector<std::string> OwnCommandLine() {
  // The child's work starts before main, where no argv is at hand, so the arguments are read from
  // /proc. Each one ends in a zero byte, and an empty argument is kept as an empty string, which
  // keeps the later positions right.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

bool CanCreateIn(const std::string& folder) {
  // The probe is removed again so that it does not show up in the listing. With O_EXCL an existing
  // file of this name would count as a failure to create.
  std::string probe = folder + "/.fault-probe";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// The preloaded library fails the call on a temporary file of the folder.
bool CallFailsWithEio(const std::string& call, const std::string& folder) {
  const std::string probe = folder + "/.fault-probe.tmp";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  bool failed = false;
  if (call == "fsync") {
    // Only EIO counts, so that a failure for some other reason is not taken for the injected one.
    failed = ::fsync(fd) != 0 && errno == EIO;
    ::close(fd);
  } else {
    failed = ::close(fd) != 0 && errno == EIO;
  }
  ::unlink(probe.c_str());
  return failed;
}

// Tries the fault out before the call is made, so that a test cannot pass merely because its fault
// was missing. The full disk has no branch of its own and is handled by the free space check at
// the end.
bool FaultInEffect(const std::string& fault, const std::string& folder, const std::string& target,
                   std::size_t freeBytes) {
  if (fault == "nowrite") return !CanCreateIn(folder);
  if (fault == "fsync" || fault == "close") return CallFailsWithEio(fault, folder);
  // Looks only at the environment and makes no trial sync, unlike the two faults above.
  if (fault == "fsync-stop") return std::getenv("LD_PRELOAD") != nullptr;
  if (fault == "noread" || fault == "readonly") {
    int fd = ::open(target.c_str(), fault == "noread" ? O_RDONLY : O_WRONLY);
    if (fd >= 0) ::close(fd);
    return fd < 0;
  }
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) != 0) return false;
  // Free blocks are counted in units of f_frsize. With freeBytes at 4096 and pages of 4096, one
  // free page passes and two do not.
  return disk.f_bavail * disk.f_frsize <= freeBytes;
}

// Turns a TovraskError into its message, so that success and failure both come back as text. Other
// exceptions pass through.
template <typename Body>
std::string OutcomeOf(Body body) {
  try {
    return body();
  } catch (const TovraskError& error) {
    return error.what();
  }
}

// The window's start and close on the target's folder: the load, then the
// save of what it loaded; what each said and the schedule that was loaded.
std::string LoadAndSaveVariant(const std::string& target) {
  // The folder keeps its closing slash: "/tmp/a/b.ini" gives "/tmp/a/".
  const std::string folder = target.substr(0, target.rfind('/') + 1);
  SavedVariant variant;
  const std::string loaded = OutcomeOf([&] {
    VariantLoad load = ReadVariantFiles(folder);
    // Taken over before the error is thrown, so that the save below and the schedule in the result
    // use what was loaded even when the load reports a fault.
    variant = std::move(load.variant);
    if (load.error) throw *load.error;
    return std::string("ok");
  });
  const std::string saved = OutcomeOf([&] {
    SaveVariant(variant, folder, [] { return std::string("now"); });
    return std::string("ok");
  });
  std::string schedule;
  for (const std::string& line : variant.schedule) schedule += line + "|";
  return "load: " + loaded + "; schedule: " + schedule + "; save: " + saved;
}

// The comparison rows of every variant folder below the program folder.
std::string ListVariants(const std::string& programDir) {
  std::string rows;
  for (const FolderSummary& row : ListVariantSummaries(programDir, {})) {
    rows +=
        row.folder + " | " + row.error + " | " + (row.summary ? "summary" : "no summary") + '\n';
  }
  return rows;
}

std::string ReadGameFolder(const std::string& gameDir) {
  std::string rows;
  for (const GamePlanet& planet : ReadGame(gameDir, {}).planets) {
    rows += planet.folder + " | " + planet.variant + " | " + planet.error + " | " +
            (planet.run ? "run" : "no run") + '\n';
  }
  return rows;
}

// The first word picks the call and the rest are its arguments; at() throws if one is missing.
// "atomic" with "5000" writes 5000 letters N to the target.
std::string MakeCall(const std::string& target, const std::vector<std::string>& call) {
  const std::string& name = call.at(0);
  if (name == "atomic") {
    std::string bytes(std::stoul(call.at(1)), 'N');
    return WriteFileAtomically(target, bytes) ? "ok" : "failed";
  }
  if (name == "ini-write") {
    return OutcomeOf([&] {
      IniWriteStr(target, call.at(1), call.at(2), call.at(3));
      return std::string("ok");
    });
  }
  if (name == "ini-read") {
    return OutcomeOf([&] { return IniReadStr(target, call.at(1), call.at(2), call.at(3)); });
  }
  if (name == "ini-read-below") {
    return OutcomeOf(
        [&] { return IniReadStr(target + "/" + call.at(1), call.at(2), call.at(3), call.at(4)); });
  }
  if (name == "text-write") {
    return OutcomeOf([&] {
      // All words after the name are lines of the file, so their number is free.
      WriteTextFile(target, Lines(call.begin() + 1, call.end()));
      return std::string("ok");
    });
  }
  if (name == "load-save-variant") return LoadAndSaveVariant(target);
  if (name == "list-variants") return ListVariants(call.at(1));
  if (name == "read-game") return ReadGameFolder(call.at(1));
  if (name == "text-read") {
    return OutcomeOf([&] { return "lines=" + std::to_string(ReadTextFile(target).size()); });
  }
  // Comes back as an ordinary outcome, so a misspelt name shows up in the test's own comparison.
  return "unknown call " + name;
}

void Report(const std::string& key, const std::string& value) {
  // An outcome of "ok" is printed as "tovrask-fault:outcome=6f6b".
  std::printf("%s%s=%s\n", kReportPrefix, key.c_str(), ToHex(value).c_str());
}

// argv: self, flag, fault, folder, target, freeBytes, call...
[[noreturn]] void RunChild(const std::vector<std::string>& args) {
  const std::string& folder = args.at(3);
  const std::string& target = args.at(4);
  // Ends with exit code 0 all the same: the "refused" field, not the code, tells the parent that
  // the call was never made.
  if (!FaultInEffect(args.at(2), folder, target, std::stoul(args.at(5)))) {
    Report("refused", "the fault did not take effect in the child");
    std::fflush(stdout);
    std::_Exit(0);
  }
  // The call comes first, because the listing and the content below are meant to show what it left
  // behind.
  Report("outcome", MakeCall(target, std::vector<std::string>(args.begin() + 6, args.end())));
  std::string names;
  for (const auto& name : FolderNames(folder)) names += name + '\n';
  Report("listing", names);
  if (std::optional<std::string> bytes = FileBytes(target)) Report("content", *bytes);
  // _Exit runs no destructors or exit handlers and need not flush stdio, so the report has to be
  // flushed by hand.
  std::fflush(stdout);
  std::_Exit(0);
}

// A child started by RunUnderFault runs its call before the tests' main ever starts.
const bool kChildDispatch = [] {
  // Seven arguments are the fewest a child gets: six fixed ones and at least the name of the call.
  // RunChild does not return, so false is reached only in an ordinary run of the tests. This
  // happens during static initialization, when statics of other source files may not be
  // constructed yet.
  std::vector<std::string> args = OwnCommandLine();
  if (args.size() >= 7 && args[1] == kChildFlag) RunChild(args);
  return false;
}();

// ---- the parent's side -----------------------------------------------------

std::size_t EnvironmentSize() {
  std::size_t size = 0;
  while (environ[size] != nullptr) ++size;
  return size;
}

struct Spawned {
  // Stays -1 if the program could not be started at all.
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// With `whileStopped`, the child is waited for until it stops itself; the
// function runs then, and the child is continued.
Spawned Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
              const std::function<void()>& whileStopped = {}) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // The extra entries replace those of the same name.
  std::vector<char*> env;
  for (std::size_t i = 0; i < EnvironmentSize(); ++i) {
    const std::string entry = environ[i];
    // The name keeps its equals sign, so that an added "PATH=x" replaces "PATH=" but leaves
    // "PATHEXT=" alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& added : extraEnv) replaced = replaced || added.rfind(name, 0) == 0;
    if (!replaced) env.push_back(environ[i]);
  }
  // env holds bare pointers into `marker` and `extra`, so both strings must live until the child
  // has been started.
  std::string marker = std::string(kChildMarker) + "=1";
  env.push_back(marker.data());
  std::vector<std::string> extra = extraEnv;
  for (std::string& entry : extra) env.push_back(entry.data());
  env.push_back(nullptr);
  pid_t pid = 0;
  // The variant with the p searches PATH, which lets the commands below name unshare and setpriv
  // without a folder.
  int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  // The child has its own copy of the pipe's write end by now. The parent's copy has to be closed
  // before the read loop, which would otherwise never see the end of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (failed == 0 && whileStopped) {
    int stopped = 0;
    // WUNTRACED makes waitpid return for a stopped child and not just for an ended one. The
    // function runs only if the child really stopped.
    if (::waitpid(pid, &stopped, WUNTRACED) == pid && WIFSTOPPED(stopped)) {
      whileStopped();
      ::kill(pid, SIGCONT);
    }
  }
  Spawned result;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, got);
  ::close(pipeFds[0]);
  if (failed != 0) return result;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal gets 128 plus its number, as in a shell: SIGABRT, 6, gives 134.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// The order must match the positions that RunChild reads, with the call's own words at the end.
std::vector<std::string> ChildArgs(const FaultSetup& setup, const ChildCall& call) {
  std::vector<std::string> args = {SelfPath(),   kChildFlag,   FaultName(setup.fault),
                                   setup.folder, setup.target, std::to_string(setup.freeBytes)};
  args.insert(args.end(), call.begin(), call.end());
  return args;
}

// The folder's files are set aside, a fresh tmpfs is mounted on the folder, the
// files come back onto it, and a filler file leaves `freeBytes` free (whole pages).
std::vector<std::string> FullDiskCommand(const FaultSetup& setup, const ChildCall& call) {
  // $1 is the folder and $2 the bytes to leave free; after the shift, "$@" is the child's command
  // line. dd is expected to fail, since it writes until the disk is full, and truncate then gives
  // back the wanted space: 8192 bytes free two pages of the 64. Exit 77 comes without a report, so
  // the parent takes it as a refused set-up.
  const std::string script =
      "stage=\"$1.stage\"; mkdir \"$stage\" && cp -a \"$1/.\" \"$stage/\" &&"
      " mount -t tmpfs -o size=" +
      std::to_string(kDiskSize) +
      " tovrask-full \"$1\" && cp -a \"$stage/.\" \"$1/\" && rm -rf \"$stage\" || exit 77;"
      " dd if=/dev/zero of=\"$1/zz-filler\" bs=4096 >/dev/null 2>&1;"
      " truncate -s -\"$2\" \"$1/zz-filler\" || exit 77;"
      " shift 2; exec \"$@\"";
  // The mount lives in a private mount namespace: the parent still sees the plain folder, and the
  // small disk goes away with the child.
  std::vector<std::string> command = {"unshare", "-m", "--propagation", "private"};
  if (::geteuid() != 0) command.push_back("-r");  // a user namespace lends the right to mount
  // The second "sh" becomes $0 of the script, so that the folder lands in $1.
  std::vector<std::string> shell = {"sh", "-c",         script,
                                    "sh", setup.folder, std::to_string(setup.freeBytes)};
  command.insert(command.end(), shell.begin(), shell.end());
  std::vector<std::string> child = ChildArgs(setup, call);
  command.insert(command.end(), child.begin(), child.end());
  return command;
}

// Root ignores file modes; without its capabilities the modes apply again.
std::vector<std::string> NoCapabilitiesCommand(const FaultSetup& setup, const ChildCall& call) {
  std::vector<std::string> command;
  // When root starts a program, it regains capabilities from the inheritable and bounding sets, so
  // both are emptied. Any other user is already bound by the modes and needs no wrapper.
  if (::geteuid() == 0) command = {"setpriv", "--inh-caps=-all", "--bounding-set=-all", "--"};
  std::vector<std::string> child = ChildArgs(setup, call);
  command.insert(command.end(), child.begin(), child.end());
  return command;
}

std::map<std::string, std::string> ParseReport(const std::string& output) {
  std::map<std::string, std::string> fields;
  const std::string prefix = kReportPrefix;
  for (const auto& line : SplitLines(output)) {
    // Whatever else the child or its wrappers printed is passed over.
    if (line.rfind(prefix, 0) != 0) continue;
    // The first equals sign ends the key; hex digits contain none, so the split is clear.
    std::size_t equals = line.find('=');
    fields[line.substr(prefix.size(), equals - prefix.size())] = FromHex(line.substr(equals + 1));
  }
  return fields;
}

ChildReport ToChildReport(const Spawned& spawned) {
  std::map<std::string, std::string> fields = ParseReport(spawned.output);
  ChildReport report;
  // Records a test failure but lets the report be filled in as usual.
  EXPECT_NE(spawned.exitCode, tovrask::testing::kSanitizerExitCode)
      << "a sanitizer found a fault in the child:\n"
      << spawned.output;
  if (fields.count("refused")) {
    report.refused = fields["refused"];
  } else if (!fields.count("outcome") && spawned.exitCode != 0) {
    // No outcome together with a failing exit code means that the call's report never came, for
    // instance because unshare was not permitted. The output is added to show the reason.
    report.refused = "the machine refused the set-up (exit " + std::to_string(spawned.exitCode) +
                     "): " + spawned.output;
  }
  report.outcome = fields["outcome"];
  for (const auto& name : SplitLines(fields["listing"])) report.listing.push_back(name);
  // Left unset when the child could not read the target, as under NoReadAccess.
  if (fields.count("content")) report.content = fields["content"];
  return report;
}

// The modes that the fault needs, put back afterwards so the folder can be cleaned up.
class ModeChange {
 public:
  ModeChange(const std::string& path, mode_t faulty) : path_(path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask keeps the permission, set-id and sticky bits and drops the file type, which chmod
    // does not take.
    old_ = info.st_mode & 07777;
    ::chmod(path.c_str(), faulty);
  }
  ~ModeChange() { ::chmod(path_.c_str(), old_); }

 private:
  std::string path_;
  mode_t old_ = 0;
};

}  // namespace

TempFolder::TempFolder() {
  // mkdtemp writes the chosen name over the six X, so this must be a writable array and not a
  // pointer to a literal.
  char name[] = "/tmp/tovrask-test-XXXXXX";
  if (::mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = name;
}

TempFolder::~TempFolder() {
  // With an error code remove_all does not throw for a file it cannot delete, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {

// Keeps the options already set and adds one after a colon: "a=1" becomes
// "ASAN_OPTIONS=a=1:verify_asan_link_order=0". Spawn lets this entry take the place of the
// inherited one.
std::string AsanOptionsAfterPreload() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") +
         "verify_asan_link_order=0";
}

}  // namespace

ChildReport RunUnderFault(const FaultSetup& setup, const ChildCall& call) {
  if (std::getenv(kChildMarker) != nullptr) return {};  // no grandchildren
  switch (setup.fault) {
    case Fault::FullDisk:
      return ToChildReport(Spawn(FullDiskCommand(setup, call)));
    case Fault::NoWriteAccess: {
      // Mode 0555 still lets the folder be listed and entered, but no file can be created or
      // renamed in it. The guard is a named local, so the old mode returns only after the child
      // has ended and its report is built.
      ModeChange readOnly(setup.folder, 0555);
      return ToChildReport(Spawn(NoCapabilitiesCommand(setup, call)));
    }
    case Fault::NoReadAccess: {
      ModeChange unreadable(setup.target, 0200);  // write-only
      return ToChildReport(Spawn(NoCapabilitiesCommand(setup, call)));
    }
    case Fault::ReadOnlyFile: {
      // Only the target is protected. Its folder stays writable, so replacing the file by a rename
      // is still possible.
      ModeChange writeProtected(setup.target, 0444);
      return ToChildReport(Spawn(NoCapabilitiesCommand(setup, call)));
    }
    case Fault::SyncFails:
    case Fault::CloseFails:
    case Fault::StopsAtSync:
      // A sanitizer's runtime would refuse to come after the preloaded library.
      return ToChildReport(Spawn(
          ChildArgs(setup, call),
          {std::string("LD_PRELOAD=") + TOVRASK_IO_FAULT_SHIM,
           std::string("TOVRASK_IO_FAULT=") + FaultName(setup.fault), AsanOptionsAfterPreload()},
          setup.whileStopped));
  }
  return {};
}

std::optional<std::string> FileBytes(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return std::nullopt;
  return bytes;
}

void PutFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Flushing here brings out a write error while it can still be thrown; the stream's destructor
  // would swallow it.
  if (!out.flush()) throw std::runtime_error("cannot write test file " + path);
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives its entries in no fixed order, so they are sorted to let tests
  // compare whole listings.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tovrask::faults
