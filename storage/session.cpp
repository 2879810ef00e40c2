/*
 * Carries a SavedVariant between memory, the program's folder and a variant folder, for start,
 * calculation, loading and closing. A calculation runs on a request built from the value, puts its
 * result back into the value and then saves it, first into the program's folder and then, with
 * auto-save on, into the variant folder. AppContext is the shared state: saving a calculation or
 * loading a variant sets the variant folder that the closing later uses, so CreateSequence has to
 * fill in the program's folder before the other steps.
 */
#include "storage/session.h"

#include "storage/ini.h"
#include "storage/textfile.h"
#include "storage/variant.h"
#include "storage/variant_folders.h"
#include "text/errors.h"
#include "text/program_facts.h"
#include "text/report.h"
#include "text/textutil.h"

namespace tovrask {

namespace {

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

// The order in which an emptied field gets its default when the focus leaves a field.
constexpr Field kTidyOrder[] = {
    Field::Planet, Field::PlanetName, Field::Turn, Field::Variant, Field::Game, Field::Size,
    Field::Res,    Field::Pop,        Field::Col,  Field::Ind,     Field::Cap,
};

// Planet, Turn and Variant are not in this list, though they are in kTidyOrder: TidyInputs gives
// them a default when empty but leaves their blanks as typed.
constexpr Field kTrimmedFields[] = {Field::Game, Field::Size, Field::Res, Field::Pop,
                                    Field::Col,  Field::Ind,  Field::Cap, Field::PlanetName};

// What the variant folder holds; none when it holds no variant or cannot be read.
std::optional<SavedVariant> HeldVariant(const std::string& folder) {
  if (!HoldsVariant(folder)) return std::nullopt;
  VariantLoad load = ReadVariantFiles(folder);
  // Defaults stand in for a file that cannot be read, so such a load does not show what the folder
  // holds.
  if (load.error) return std::nullopt;
  return std::move(load.variant);
}

}  // namespace

VariantLoad CreateSequence(AppContext& app, const std::string& programDir) {
  app.programDir = programDir;
  VariantLoad load = ReadVariantFiles(app.programDir);
  if (load.settingsRead) app.maxSizePlanet = load.maxSizePlanet;
  return load;
}

void CloseSequence(SavedVariant& variant, const AppContext& app, const Environment& env,
                   const IniEntries& windowKeys) {
  // Copied before the save below gives `variant` a new date; the comparison and the variant
  // folder's files work from this copy.
  const SavedVariant shown = variant;
  // One write of the program's settings file: the program-wide keys, the
  // inputs, then the other windows' sections.
  SaveVariant(variant, app.programDir, env.now, ProgramKeys(app, env), windowKeys);
  if (!shown.autoSave || app.variantDir.empty()) return;
  if (!ClosingKeepsCalculation(HeldVariant(app.variantDir), shown, app.maxSizePlanet,
                               env.decimalSeparator)) {
    return;
  }
  SavedVariant calculation = shown;
  calculation.date = TableDate(shown.table);
  // With no variant held there, the folder itself may not exist yet.
  ForceDirs(app.variantDir);
  WriteSavedVariant(calculation, app.variantDir);
}

bool ClosingKeepsCalculation(const std::optional<SavedVariant>& held, const SavedVariant& shown,
                             double maxSizePlanet, char decimalSeparator) {
  if (!CheckShownTable(shown, maxSizePlanet, decimalSeparator).matches) return false;
  if (!held) return true;
  // What the folder would give back, apart from the date of the save and the box.
  SavedVariant same = shown;
  // Taking over the held date and box makes those two equal, so the comparison of whole values at
  // the end ignores them. An empty schedule is compared as the default one and so does not count
  // as a change against a folder that holds the default.
  same.date = held->date;
  same.autoSave = held->autoSave;
  if (same.schedule.empty()) same.schedule = DefaultVariant().schedule;
  return same != *held;
}

CalcRequest RequestFor(const SavedVariant& variant, const AppContext& app, const Environment& env) {
  CalcRequest request = RequestOf(variant, app.maxSizePlanet, env.decimalSeparator);
  request.dateTime = env.now();
  return request;
}

void KeepResult(SavedVariant& variant, const RunResult& result) {
  variant.Text(Field::PlanetName) = result.planetName;
  variant.table = result.table;
  variant.schedule = result.schedule;
}

RunResult CalculateTable(const SavedVariant& variant, const AppContext& app,
                         const Environment& env) {
  VectorLines schedule(variant.schedule);
  return RunCalculation(RequestFor(variant, app, env), schedule, RunHooks{});
}

RunResult CalculateCommand(SavedVariant& variant, AppContext& app, const Environment& env) {
  RunResult result = CalculateTable(variant, app, env);
  // The result has to be in the value before the save, or the old table would be written beside
  // the new report.
  KeepResult(variant, result);
  SaveCalculation(variant, app, env, result.report);
  return result;
}

void SaveCalculation(SavedVariant& variant, AppContext& app, const Environment& env,
                     const Lines& report) {
  // Set even with auto-save off, so a closing after the box is ticked knows the folder. The
  // program's folder is written first: a failure in the variant folder then still leaves the
  // inputs and table saved.
  app.variantDir = BuildVariantPath(variant, app.programDir);
  SaveVariant(variant, app.programDir, env.now);
  if (!variant.autoSave) return;
  SaveIntoVariantFolder(variant, app.variantDir, env, report);
}

void SaveIntoVariantFolder(SavedVariant& variant, const std::string& variantDir,
                           const Environment& env, const Lines& report) {
  ForceDirs(variantDir);
  SaveVariant(variant, variantDir, env.now);
  WriteTextFile(variantDir + ReportFileName(variant), report);
}

VariantLoad LoadVariantCommand(AppContext& app, const Environment& env,
                               const std::string& selectedDir) {
  // Comes before any change to `app`, so a refused folder leaves the current variant folder as it
  // was.
  CheckVariantFolder(selectedDir);
  app.variantDir = selectedDir;
  if (app.variantDir == app.programDir) {
    app.variantDir.clear();  // back to the state last saved in the program's folder
    return ReadVariantFiles(app.programDir);
  }
  VariantLoad load = ReadVariantFiles(app.variantDir);
  // A load with an error is not copied, which keeps the state last saved in the program's folder.
  if (!load.error) SaveVariant(load.variant, app.programDir, env.now);
  return load;
}

void SaveAsCommand(const SavedVariant& variant, const std::string& path, Lines& report) {
  report = SaveAsReport(variant.table, variant.schedule);
  WriteTextFile(path, report);
}

void TidyInputs(SavedVariant& variant) {
  // Trimming comes before the defaults: a Size of two blanks becomes empty here and then gets its
  // default in the second loop.
  for (Field field : kTrimmedFields) {
    std::string trimmed;
    AssignTrimmed(variant.Text(field), trimmed);
    variant.Text(field) = trimmed;
  }
  for (Field field : kTidyOrder) {
    if (variant.Text(field).empty()) variant.Text(field) = TidyDefault(field);
  }
}

}  // namespace tovrask
