// Text files of the program's and the variants' folders, and safe writing.
//
// Data flow: a list's lines (a saved variant's schedule and table, a report)
// go to disk as Windows-1251 bytes, each line ended by
// CR LF (the last one too), and come back split at CR, LF or CR LF. Every write
// goes to a temporary file in the same folder, checks every write, the flush
// and the close, syncs, then renames over the old file; on any failure the old
// file stays exactly as it was and the temporary file is removed. A folder is
// listed by its subfolders' names (SubfolderNames), named as paths are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text/lines.h"

namespace tovrask {

// The file system's name for a path. The core keeps paths as Windows-1251
// texts, since they are built from the game and planet names the player typed;
// the file system names files in UTF-8, so every call into it converts here.
std::string OsPath(const std::string& path);

// A regular file (or a link to one), and a folder (or a link to one).
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The names of a folder's subfolders (links to folders too), in the core's
// Windows-1251 form, sorted; a name that Windows-1251 cannot hold is left out,
// or, with `unheld`, goes there (sorted too) with '?' for each character that
// Windows-1251 cannot hold (Utf8ToCp1251Shown). `readable` is false when the
// folder could not be read to its end; the names read until then are given.
std::vector<std::string> SubfolderNames(const std::string& folder, bool& readable,
                                        std::vector<std::string>* unheld = nullptr);

// Creates the folder when nothing is there. A new folder takes the owner and
// group of the folder it is made in, as far as the process may set them: a save
// by root into a player's folder makes folders that the player can write. A
// creation that fails is ignored (the next write into the folder says so).
void CreateFolder(const std::string& path);

// Nothing at all at the path (a link to nothing counts as nothing). A folder,
// a FIFO, a link loop or a file in a folder that cannot be searched is there.
bool PathMissing(const std::string& path);

// Reading: throws TovraskError("Cannot open file <path>") for a file that
// exists but cannot be read. A last line without a line end is read.
Lines ReadTextFile(const std::string& path);

// The bytes of a file, or nothing when nothing is at the path. Anything else
// that cannot be read as a regular file is an error: "Cannot open folder
// <folder>" when its folder cannot be searched, else "Cannot open file <path>".
std::optional<std::string> ReadExistingFile(const std::string& path);
Lines SplitLines(const std::string& bytes);

// Writing: throws TovraskError("Cannot create file <path>") on any failure.
void WriteTextFile(const std::string& path, const Lines& lines);
std::string JoinLines(const Lines& lines);  // each line + CR LF

// The atomic replacement of a whole file; returns false (old file untouched,
// temporary file removed) when anything fails. The temporary file is
// ".<name>.<pid>.<stamp>.tmp" in the same folder, locked by its writer while it
// lives; a save removes the temporary files whose lock it can take. The new
// file keeps the old one's owner, group and permission bits (as far as the
// process may set them; never the set-user-id and set-group-id bits), or, as a
// new file, takes the owner and group of its folder (as far as the process may
// set them) and 0666 less the umask. A write-protected file,
// and anything but a regular file, is refused, as a write in place would be.
// Creates no folders.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// The whole content of a regular file, opened without blocking; false when it
// cannot be read or is no regular file.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace tovrask
