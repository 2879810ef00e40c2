// The window's sequences and commands, written once for the Qt window and the
// command line.
//
// Data flow: the application layer owns an AppContext (the program's folder,
// the current variant folder and the terraforming size limit) and a
// WindowState. The creation sequence fills the state from the program's folder;
// the Calculate command gathers the state's texts into a CalcRequest, runs the
// calculation into the state's memos and saves the variant; the load-variant
// command moves a chosen folder into the state and the program's folder; Save As
// writes the report of the current table; the closing sequence writes the
// program-wide settings and saves the state. Every failure is a TovraskError
// with the message the window shows; the steps after it are not done.
#pragma once

#include <functional>
#include <string>

#include "engine/run.h"
#include "storage/ini.h"
#include "storage/window_state.h"

namespace tovrask {

// The program's globals. They live in the application layer, never in the core.
struct AppContext {
  std::string programDir;  // the program's folder, ending in '/'
  std::string variantDir;  // the current variant's folder, ending in '/', or empty
  double maxSizePlanet = 2500;
};

// What the platform supplies to the commands.
struct Environment {
  std::function<std::string()> now;  // current date and time: short date, blank, long time
  char decimalSeparator = '.';       // of the user's locale, for the number fields
};

// Hooks of a running Calculate command into the window.
struct CalculateHooks {
  std::function<void()> processEvents;  // once per computed turn
  std::function<bool()> wideLayout;     // CheckBox1 as it is when a row is formatted
};

inline constexpr const char* kSettingsFileName = "Tovrask.ini";
inline constexpr const char* kScheduleFileName = "COL_CAP.txt";
inline constexpr const char* kResultFileName = "Result.txt";

// Creation: MaxSizePlanet from the settings file, LoadVariant(programDir), the
// header rule. `programDir` ends in '/'. A file that cannot be read leaves the
// defaults in its place and its error is thrown at the end; the window shows
// it, and the saves refuse to write over that file.
void CreateSequence(WindowState& window, AppContext& app, const std::string& programDir);

// Closing: COMMON and VERSION keys, SaveVariant(programDir), and with auto-save
// on SaveVariant into the variant folder when it is set. `windowKeys` (the
// sections of the window's other windows) go into the program's settings file
// in the same single write, after the inputs.
void CloseSequence(WindowState& window, AppContext& app, const Environment& env,
                   const IniEntries& windowKeys = {});

// The Calculate command: CalculateTable, then SaveCalculation.
RunOutcome CalculateCommand(WindowState& window, AppContext& app, const Environment& env,
                            const CalculateHooks& hooks);

// The run of the Calculate command into the window's memos, without saving.
RunOutcome CalculateTable(WindowState& window, const AppContext& app, const Environment& env,
                          const CalculateHooks& hooks);

// The saving of the end of a calculation: VariantDir := BuildVariantPath,
// SaveVariant(programDir), and with auto-save on ForceDirs, SaveVariant and the
// report file in the variant folder.
void SaveCalculation(WindowState& window, AppContext& app, const Environment& env);

// Throws "No saved variant in <folder>" for a folder (ending in '/') that holds
// none of the three files, and a file's error ("Cannot open file <path>",
// "Cannot open folder <folder>") when one is there but cannot be read; the
// window asks before it clears anything for a load.
void RequireSavedVariant(const std::string& folder);

// The load-variant command after the dialog returned `selectedDir` (ending in
// '/'). A folder with none of the three files throws "No saved variant in
// <folder>" and changes nothing; so does one with a file that cannot be read,
// with that file's error.
void LoadVariantCommand(WindowState& window, AppContext& app, const Environment& env,
                        const std::string& selectedDir);

// Save As: the report of the current table and schedule into Memo3, then to `path`.
void SaveAsCommand(WindowState& window, const std::string& path);

// The tidying of the input fields when the focus leaves one of them.
void TidyInputs(WindowState& window);

}  // namespace tovrask
