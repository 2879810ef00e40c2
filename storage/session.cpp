#include "storage/session.h"

#include <optional>

#include "storage/ini.h"
#include "storage/planner.h"
#include "storage/textfile.h"
#include "storage/variant.h"
#include "text/errors.h"
#include "text/program_facts.h"
#include "text/report.h"
#include "text/textutil.h"

namespace tovrask {

namespace {

std::string SettingsFile(const AppContext& app) {
  return app.programDir + kSettingsFileName;
}

// The program-wide keys that every close request writes, before the inputs.
IniEntries ProgramKeys(const AppContext& app, const Environment& env) {
  return {
      {"COMMON", "MaxSizePlanet", FixedText(app.maxSizePlanet, 2)},
      {"COMMON", "QuitFromPrg", env.now()},
      {"VERSION", "NamePrg", kProgramFileName},
      {"VERSION", "Version", kProgramVersion},
      {"VERSION", "CopyRight", kMakerCopyright},
      {"VERSION", "e-mail", kMakerEmail},
      {"VERSION", "http", kMakerWeb},
  };
}

CalcRequest GatherRequest(const WindowState& window, const AppContext& app,
                          const Environment& env) {
  CalcRequest request = RequestFromWindow(window, app.maxSizePlanet, env.decimalSeparator);
  request.dateTime = env.now();
  return request;
}

RunHooks WindowHooks(WindowState& window, const CalculateHooks& hooks) {
  RunHooks run;
  run.processEvents = hooks.processEvents ? hooks.processEvents : [] {};
  if (hooks.wideLayout) {
    run.wideLayout = hooks.wideLayout;
  } else {
    run.wideLayout = [&window] { return window.Checked(Option::CheckBox1); };
  }
  run.setPlanetName = [&window](const std::string& name) {
    window.SetText(Field::EditNameP, name);
  };
  run.setColumnHeader = [&window](const std::string& header) { window.SetColumnHeader(header); };
  return run;
}

// An emptied field gets its default when the focus leaves a field; the table
// gives the order, and the variant number falls back to 0, not to 1.
struct FieldDefault {
  Field field;
  const char* text;
};
constexpr FieldDefault kTidyDefaults[] = {
    {Field::SEPlanet, "0"}, {Field::EditNameP, "None"},  {Field::SETurn, "0"},
    {Field::SEVar, "0"},    {Field::Edit2, "EmptyGame"}, {Field::EditSize, "1000"},
    {Field::EditRes, "10"}, {Field::EditPop, "0"},       {Field::EditCOL, "0"},
    {Field::EditIND, "0"},  {Field::EditCAP, "0"},
};
constexpr const char* kVariantFiles[] = {kSettingsFileName, kScheduleFileName, kResultFileName};

// A folder that holds none of a variant's files is no variant.
bool HoldsVariant(const std::string& folder) {
  for (const char* name : kVariantFiles) {
    if (!PathMissing(folder + name)) return true;
  }
  return false;
}

// A variant whose files cannot all be read is refused before anything
// changes: half of it would be saved over the program folder's work.
void RequireReadableVariant(const std::string& folder) {
  for (const char* name : kVariantFiles) ReadExistingFile(folder + name);
}

constexpr Field kTrimmedFields[] = {Field::Edit2,   Field::EditSize, Field::EditRes,
                                    Field::EditPop, Field::EditCOL,  Field::EditIND,
                                    Field::EditCAP, Field::EditNameP};

}  // namespace

// A file that cannot be read does not keep the window from starting: its
// defaults stand in for it, and its error is shown once the window is filled.
void CreateSequence(WindowState& window, AppContext& app, const std::string& programDir) {
  app.programDir = programDir;
  std::optional<TovraskError> loadError;
  try {
    LoadVariant(window, app.programDir);
  } catch (const TovraskError& error) {
    loadError = error;
  }
  window.SetColumnHeader(ColumnHeaderTitle(window.Checked(Option::CheckBox1)));
  app.maxSizePlanet = IniReadFloat(SettingsFile(app), "COMMON", "MaxSizePlanet", 2500);
  if (loadError) throw *loadError;
}

void CloseSequence(WindowState& window, AppContext& app, const Environment& env,
                   const IniEntries& windowKeys) {
  // One write of the program's settings file: the program-wide keys, the
  // inputs, then the other windows' sections.
  SaveVariant(window, app.programDir, env.now, ProgramKeys(app, env), windowKeys);
  if (window.Checked(Option::CheckBox2) && !app.variantDir.empty()) {
    ForceDirs(app.variantDir);
    SaveVariant(window, app.variantDir, env.now);
  }
}

RunOutcome CalculateCommand(WindowState& window, AppContext& app, const Environment& env,
                            const CalculateHooks& hooks) {
  RunOutcome outcome = CalculateTable(window, app, env, hooks);
  SaveCalculation(window, app, env);
  return outcome;
}

RunOutcome CalculateTable(WindowState& window, const AppContext& app, const Environment& env,
                          const CalculateHooks& hooks) {
  const CalcRequest request = GatherRequest(window, app, env);
  RunMemos memos{window.Memo(MemoId::Memo1), window.Memo(MemoId::Memo2),
                 window.Memo(MemoId::Memo3)};
  return RunCalculation(request, memos, WindowHooks(window, hooks));
}

void SaveCalculation(WindowState& window, AppContext& app, const Environment& env) {
  app.variantDir = BuildVariantPath(window, app.programDir);
  SaveVariant(window, app.programDir, env.now);
  if (!window.Checked(Option::CheckBox2)) return;
  ForceDirs(app.variantDir);
  SaveVariant(window, app.variantDir, env.now);
  WriteTextFile(app.variantDir + ReportFileName(window), window.Memo(MemoId::Memo3).All());
}

// Loading a folder that holds no variant would reset every input and save the
// defaults over the program folder's files: it changes nothing instead.
void RequireSavedVariant(const std::string& folder) {
  if (!HoldsVariant(folder)) throw TovraskError(NoSavedVariantMessage(folder));
  RequireReadableVariant(folder);
}

void LoadVariantCommand(WindowState& window, AppContext& app, const Environment& env,
                        const std::string& selectedDir) {
  RequireSavedVariant(selectedDir);
  app.variantDir = selectedDir;
  if (app.variantDir == app.programDir) {
    app.variantDir.clear();  // back to the state last saved in the program's folder
    LoadVariant(window, app.programDir);
    return;
  }
  LoadVariant(window, app.variantDir);
  SaveVariant(window, app.programDir, env.now);
}

void SaveAsCommand(WindowState& window, const std::string& path) {
  LineList& report = window.Memo(MemoId::Memo3);
  report.Assign(SaveAsReport(window.Memo(MemoId::Memo1).All(), window.Memo(MemoId::Memo2).All()));
  WriteTextFile(path, report.All());
}

void TidyInputs(WindowState& window) {
  for (Field field : kTrimmedFields) {
    std::string trimmed;
    AssignTrimmed(window.Text(field), trimmed);
    window.SetText(field, trimmed);
  }
  for (const FieldDefault& entry : kTidyDefaults) {
    if (window.Text(entry.field).empty()) window.SetText(entry.field, entry.text);
  }
}

}  // namespace tovrask
