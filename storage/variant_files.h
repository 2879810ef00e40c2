// The three files of a variant folder and the value they hold.
//
// Data flow: ReadVariantFiles is the one reader: it reads "Tovrask.ini",
// "Result.txt" and "COL_CAP.txt" of a folder into a SavedVariant with the
// settings' defaults, exactly as loading a variant does, keeps the error of a
// file it could not read, and writes or marks nothing. HoldsVariant is the one
// rule of a folder that holds a variant: anything at the place of one of the
// three files. The two uses of a folder build on them: CheckVariantFolder is
// the check that the window's load makes before it clears anything (the folder
// holds a variant, and each file that is there can be read); LoadHeldVariant
// is the read of a variant as data for a run (the folder holds a variant, and
// the reader's error is thrown). WriteSavedVariant writes a value back into the
// three files (the settings file with its keys in their order, then the
// schedule, then the table); SaveVariant is the window's save, which dates the
// value. A load also gives the terraforming size limit from the same read of
// the settings file; ReadMaxSizePlanet reads it alone. Paths use '/' and end
// in '/'; texts are Windows-1251.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/saved_variant.h"
#include "storage/ini.h"
#include "text/errors.h"

namespace tovrask {

inline constexpr const char* kSettingsFileName = "Tovrask.ini";
inline constexpr const char* kScheduleFileName = "COL_CAP.txt";
inline constexpr const char* kResultFileName = "Result.txt";

// A load keeps what it could read: a file that is there but cannot be read
// ("Cannot open file <path>", "Cannot open folder <folder>") leaves its part at
// the defaults (the settings' defaults, an empty table, the default schedule)
// and its error here; the other files are still read.
struct VariantLoad {
  SavedVariant variant;
  std::optional<TovraskError> error;  // the settings', then the table's, then the schedule's
  bool settingsRead = true;           // the settings file was read, or is missing
  // COMMON MaxSizePlanet from the same read, kDefaultMaxSizePlanet without it.
  double maxSizePlanet = kDefaultMaxSizePlanet;
};
VariantLoad ReadVariantFiles(const std::string& folder);

// Whether anything stands at the place of one of the three files.
bool HoldsVariant(const std::string& folder);

// The check before the window's load: throws "No saved variant in <folder>"
// for a folder (ending in '/') that holds none of the three files, and a
// file's error ("Cannot open file <path>", "Cannot open folder <folder>") when
// one is there but cannot be read; the window asks before it clears anything
// for a load.
void CheckVariantFolder(const std::string& folder);

// A variant read as data, as the load-variant command would load it: refused
// with "No saved variant in <folder>" when the folder holds none of the three
// files, then ReadVariantFiles with its error, when a file cannot be read,
// thrown. The planner's forms, the comparison and the game read folders so;
// only the program folder's own read at start-up takes an empty folder for the
// defaults.
VariantLoad LoadHeldVariant(const std::string& folder);

// The settings file is written once: `settings` (keys that the caller writes
// into the same file right before), then the inputs, the date and the
// options, then `trailing` (keys that the caller writes right after); then the
// schedule and the table.
void WriteSavedVariant(const SavedVariant& variant, const std::string& folder,
                       IniEntries settings = {}, const IniEntries& trailing = {});

using Clock = std::function<std::string()>;  // current date and time as text

// A save of the window: the value written with the clock's date, then its
// date := the clock read again, as the window's label shows it. A write that
// fails leaves the value as it was.
void SaveVariant(SavedVariant& variant, const std::string& folder, const Clock& now,
                 IniEntries settings = {}, const IniEntries& trailing = {});

// COMMON MaxSizePlanet of the folder's settings file, kDefaultMaxSizePlanet without it.
double ReadMaxSizePlanet(const std::string& folder);

}  // namespace tovrask
