#include "storage/session.h"

#include "storage/ini.h"
#include "storage/textfile.h"
#include "storage/variant.h"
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

constexpr Field kTrimmedFields[] = {Field::Game, Field::Size, Field::Res, Field::Pop,
                                    Field::Col,  Field::Ind,  Field::Cap, Field::PlanetName};

}  // namespace

VariantLoad CreateSequence(AppContext& app, const std::string& programDir) {
  app.programDir = programDir;
  VariantLoad load = ReadVariantFiles(app.programDir);
  if (load.settingsRead) app.maxSizePlanet = load.maxSizePlanet;
  return load;
}

void CloseSequence(SavedVariant& variant, const AppContext& app, const Environment& env,
                   const IniEntries& windowKeys) {
  // One write of the program's settings file: the program-wide keys, the
  // inputs, then the other windows' sections.
  SaveVariant(variant, app.programDir, env.now, ProgramKeys(app, env), windowKeys);
  if (variant.autoSave && !app.variantDir.empty()) {
    ForceDirs(app.variantDir);
    SaveVariant(variant, app.variantDir, env.now);
  }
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
  KeepResult(variant, result);
  SaveCalculation(variant, app, env, result.report);
  return result;
}

void SaveCalculation(SavedVariant& variant, AppContext& app, const Environment& env,
                     const Lines& report) {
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
  CheckVariantFolder(selectedDir);
  app.variantDir = selectedDir;
  if (app.variantDir == app.programDir) {
    app.variantDir.clear();  // back to the state last saved in the program's folder
    return ReadVariantFiles(app.programDir);
  }
  VariantLoad load = ReadVariantFiles(app.variantDir);
  if (!load.error) SaveVariant(load.variant, app.programDir, env.now);
  return load;
}

void SaveAsCommand(const SavedVariant& variant, const std::string& path, Lines& report) {
  report = SaveAsReport(variant.table, variant.schedule);
  WriteTextFile(path, report);
}

void TidyInputs(SavedVariant& variant) {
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
