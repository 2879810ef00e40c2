// The program's folder and the variant folders: which folder a set of inputs
// belongs to, creating it, and moving the window's whole state to and from a
// folder's files ("Tovrask.ini", "COL_CAP.txt", "Result.txt").
//
// Data flow: BuildVariantPath tidies the header fields of the window and derives
// "<program>/!<game>/<planet>/Var<variant>/"; ForceDirs creates its missing
// levels from the top down; SaveVariant writes the fields, options and memos
// into a folder; LoadVariant reads them back with the settings' defaults.
// Paths use '/' and end in '/'.
#pragma once

#include <functional>
#include <string>

#include "storage/ini.h"
#include "storage/window_state.h"

namespace tovrask {

using Clock = std::function<std::string()>;  // current date and time as text

// LabelDateCalc shows this, followed by the date and time of the last save.
inline constexpr const char* kDateLabelPrefix = "Date of Calculating=";
// What the schedule holds when its file is missing or has no line.
inline constexpr const char* kDefaultScheduleLines[] = {"ON 0 COL = 0", "ON 0 CAP = 0"};

std::string BuildVariantPath(WindowState& window, const std::string& programDir);

// The auto-save report file of the variant: planet label + "(" + game + ").txt",
// without the characters that cannot stand in a file name, and shortened from
// the label's end when it is longer than the file system takes (255 bytes of UTF-8).
std::string ReportFileName(const WindowState& window);

// One level of ForceDirs. `position` is 1-based.
void NextPathLevel(const std::string& path, int& position, std::string& prefix, bool& more,
                   bool first);
void ForceDirs(const std::string& path);

// A missing file gives its defaults. A file that is there but cannot be read
// gives them too, and its error ("Cannot open file <path>", "Cannot open folder
// <folder>") is thrown once every file has been loaded.
void LoadVariant(WindowState& window, const std::string& folder);
// The settings file is written once: `settings`, keys that the caller writes
// into the same file right before, then the inputs and options, then
// `trailing`, keys that the caller writes right after.
void SaveVariant(WindowState& window, const std::string& folder, const Clock& now,
                 IniEntries settings = {}, const IniEntries& trailing = {});

}  // namespace tovrask
