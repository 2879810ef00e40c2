// Real faults for the storage tests: a full disk, a folder without write access,
// a file or folder without read access, an input/output error when the temporary
// file of a save is synced or closed, and a writer stopped before its rename.
//
// Data flow: a test prepares a folder and its old files, then RunUnderFault
// starts this same test program again as a child process, confined by the
// fault (a small tmpfs in a private mount namespace, the capabilities that let
// root ignore file modes dropped, or a preloaded library that fails or stops a
// call; a stopped child waits while the parent does `whileStopped`). The child first checks
// that the fault is really in effect, makes one storage call, and reports on its standard output
// what the call returned, which names the folder then holds and what the target
// file then contains; the parent turns that into a ChildReport.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovrask::faults {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }  // without a trailing '/'
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

enum class Fault {
  FullDisk,       // the folder becomes a tmpfs that holds its files and `freeBytes` free space
  NoWriteAccess,  // the folder is read-only for the child
  NoReadAccess,   // the target file or folder is unreadable (but writable) for the child
  ReadOnlyFile,   // the target file is write-protected for the child
  SyncFails,      // fsync of a temporary file fails with EIO in the child
  CloseFails,     // close of a temporary file fails with EIO in the child
  StopsAtSync,    // the child stops at the fsync of a temporary file until `whileStopped` is done
};

struct FaultSetup {
  Fault fault;
  // Holds the target. For a full disk it must lie inside a TempFolder: its files
  // wait in the sibling folder "<folder>.stage" while the tmpfs is mounted.
  std::string folder;
  std::string target;  // the file the call works on, inside `folder`
  std::size_t freeBytes = 0;
  std::function<void()> whileStopped = {};  // StopsAtSync: what this process does meanwhile
};

// The storage call of the child, with its arguments after the name:
//   {"atomic", size}                    WriteFileAtomically of `size` bytes
//   {"ini-write", section, key, value}  IniWriteStr
//   {"ini-read", section, key, default} IniReadStr (or the error's message)
//   {"ini-read-below", name, section, key, default}  IniReadStr of the target folder's file
//   {"text-write", line...}             WriteTextFile
//   {"text-read"}                       ReadTextFile
//   {"load-save-variant"}               LoadVariant, then SaveVariant, on the target's folder
//   {"list-variants", programDir}       ListVariantSummaries: "folder | error | summary" a row
//   {"read-game", gameDir}              ReadGame: "planet | variant | error | run" a row
using ChildCall = std::vector<std::string>;

struct ChildReport {
  std::optional<std::string> refused;  // why the machine could not set the fault up
  std::string outcome;                 // "ok", "failed", an error message or a value read
  std::vector<std::string> listing;    // the folder's names after the call, sorted
  std::optional<std::string> content;  // the target's bytes after the call, when readable
};

ChildReport RunUnderFault(const FaultSetup& setup, const ChildCall& call);

// Skips the test, with the reason, when the machine would not set the fault up.
#define TOVRASK_SKIP_IF_REFUSED(report) \
  if ((report).refused) GTEST_SKIP() << "cannot set the fault up here: " << *(report).refused

// The bytes of a file as the test process sees it, or nothing.
std::optional<std::string> FileBytes(const std::string& path);
void PutFileBytes(const std::string& path, const std::string& bytes);
std::vector<std::string> FolderNames(const std::string& folder);

}  // namespace tovrask::faults
