// The window's sequences and commands over a SavedVariant, written once for
// the Qt window and the command line.
//
// Data flow: the application layer owns an AppContext (the program's folder,
// the current variant folder and the terraforming size limit). The creation
// sequence and the load-variant command read a folder into a SavedVariant
// (storage/variant_files.h), which the window then shows; every other command
// takes the value that the window filled from its widgets (or that the command
// line read), changes it as the command does (tidied fields, the date of the
// save) and writes it. A Calculate is the run (engine/run.h) of RequestFor
// over a schedule LineList, then SaveCalculation of the value with the run's
// table, schedule and planet name (KeepResult) and its report. The closing
// always writes the program's folder, but a variant folder only with a
// calculation it does not hold yet (ClosingKeepsCalculation, which runs the
// inputs in memory and reads the folder), so every variant folder holds a
// calculation dated when it was made. Every failure
// is a TovraskError with the message the window shows; the steps after it are
// not done.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/request.h"
#include "engine/run.h"
#include "engine/saved_variant.h"
#include "storage/variant_files.h"

namespace tovrask {

// The program's globals. They live in the application layer, never in the core.
struct AppContext {
  std::string programDir;  // the program's folder, ending in '/'
  std::string variantDir;  // the current variant's folder, ending in '/', or empty
  double maxSizePlanet = kDefaultMaxSizePlanet;
};

// What the platform supplies to the commands.
struct Environment {
  std::function<std::string()> now;  // current date and time: short date, blank, long time
  char decimalSeparator = '.';       // of the user's locale, for the number fields
};

// Creation: the variant of the program's folder and MaxSizePlanet from its
// settings file. `programDir` ends in '/'. A file that cannot be read leaves
// the defaults in its place and its error in the load; the window shows the
// value, then the error, and the saves refuse to write over that file.
VariantLoad CreateSequence(AppContext& app, const std::string& programDir);

// Closing: COMMON and VERSION keys, the variant into the program's folder (so
// no typed input is ever lost), and with auto-save on into the variant folder
// when it is set and ClosingKeepsCalculation says so. The variant folder then
// gets the date of its table's calculation as its DateOfCalc; no report file is
// written. `windowKeys` (the sections of the window's other windows) go into
// the program's settings file in the same single write, after the inputs. The
// value gets the date of the save into the program's folder.
void CloseSequence(SavedVariant& variant, const AppContext& app, const Environment& env,
                   const IniEntries& windowKeys = {});

// Whether the closing writes the `shown` value into its variant folder, which
// holds `held` (none when it holds no variant or cannot be read): only when
// what it would hold is a calculation (the shown table is the one its inputs
// print, apart from the date line) and differs from what the folder holds
// (apart from the date of the save and the auto-save box). A variant folder
// so always holds a calculation: a typo after a calculation, or a variant
// loaded and looked at, leaves it as it is.
bool ClosingKeepsCalculation(const std::optional<SavedVariant>& held, const SavedVariant& shown,
                             double maxSizePlanet, char decimalSeparator);

// The request of a Calculate on the value, dated now.
CalcRequest RequestFor(const SavedVariant& variant, const AppContext& app, const Environment& env);

// The value as a run left it: its table, its marked schedule and the trimmed name.
void KeepResult(SavedVariant& variant, const RunResult& result);

// The run of the value without a window: over a copy of its schedule lines,
// with its terraforming flag fixed for the whole run. Changes nothing.
RunResult CalculateTable(const SavedVariant& variant, const AppContext& app,
                         const Environment& env);

// The Calculate command without a window: CalculateTable, KeepResult, then
// SaveCalculation with the run's report.
RunResult CalculateCommand(SavedVariant& variant, AppContext& app, const Environment& env);

// The saving of the end of a calculation: VariantDir := BuildVariantPath (which
// tidies the header fields of the value), the variant into the program's
// folder, and with auto-save on ForceDirs, the variant and `report` in the
// variant folder. The value gets the date of the save.
void SaveCalculation(SavedVariant& variant, AppContext& app, const Environment& env,
                     const Lines& report);

// The auto-save part of it, into one variant folder (ending in '/'):
// ForceDirs, the variant, then `report` in its report file. The import of a
// planets table saves each of its new variants so as well.
void SaveIntoVariantFolder(SavedVariant& variant, const std::string& variantDir,
                           const Environment& env, const Lines& report);

// The load-variant command after the dialog returned `selectedDir` (ending in
// '/'). A folder with none of the three files throws "No saved variant in
// <folder>" and changes nothing; so does one with a file that cannot be read,
// with that file's error. A folder that loads is saved into the program's folder.
VariantLoad LoadVariantCommand(AppContext& app, const Environment& env,
                               const std::string& selectedDir);

// Save As: `report` := the report of the value's table and schedule, then it
// is written to `path` (the report stays built when the write fails).
void SaveAsCommand(const SavedVariant& variant, const std::string& path, Lines& report);

// The tidying of the input fields when the focus leaves one of them.
void TidyInputs(SavedVariant& variant);

}  // namespace tovrask
