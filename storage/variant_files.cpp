// The three files of a variant folder, read into and written from a SavedVariant.
#include "storage/variant_files.h"

#include "engine/run.h"
#include "storage/textfile.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

constexpr const char* kConst = "CONST";
constexpr const char* kConditions = "CONDITIONS";
constexpr const char* kDateKey = "DateOfCalc";
constexpr const char* kCommon = "COMMON";
constexpr const char* kMaxSizePlanetKey = "MaxSizePlanet";

// The CONST key of every field, in the order in which a save writes them.
constexpr const char* kFieldKeys[kFieldCount] = {
    "GAME",  // Game
    "TURN",  // Turn
    "PLANET", "PLANET_NAME", "VARIANT", "SIZE", "RES", "POP", "COL", "IND", "CAP",
};

constexpr const char* kVariantFiles[] = {kSettingsFileName, kScheduleFileName, kResultFileName};

const char* KeyOf(Field field) {
  return kFieldKeys[static_cast<int>(field)];
}

// A spin edit shows the integer of its key as a decimal number; the planet's
// name is trimmed, and its default stands for an empty one; every other field
// shows its key as it is.
std::string ReadFieldText(const IniSettings& ini, Field field) {
  if (IsSpinField(field)) {
    const std::int32_t fallback = SpinValue(LoadedDefault(field));
    return std::to_string(ini.Int(kConst, KeyOf(field), fallback));
  }
  if (field == Field::PlanetName) {
    std::string name = Trimmed(ini.Str(kConst, KeyOf(field), LoadedDefault(field)));
    return name.empty() ? LoadedDefault(field) : name;
  }
  return ini.Str(kConst, KeyOf(field), LoadedDefault(field));
}

// One file's part of a load. A file that is there but cannot be read leaves
// its part at the defaults (an empty list, no settings); its error is handed
// back instead of thrown, so the other files are still read, the window starts
// with the defaults, and no list is left empty for the next save to write over
// a good file.
template <typename Read>
std::optional<TovraskError> ReadPart(Read&& read) {
  try {
    read();
  } catch (const TovraskError& error) {
    return error;
  }
  return std::nullopt;
}

std::optional<TovraskError> ReadList(Lines& lines, const std::string& path) {
  lines.clear();
  if (PathMissing(path)) return std::nullopt;
  return ReadPart([&] { lines = ReadTextFile(path); });
}

void WriteFiles(const SavedVariant& variant, const std::string& date, const std::string& folder,
                IniEntries settings, const IniEntries& trailing) {
  for (Field field : kAllFields) settings.push_back({kConst, KeyOf(field), variant.Text(field)});
  settings.push_back({kConst, kDateKey, date});
  settings.push_back(IniBoolEntry(kConditions, "YesTerraforming", variant.terraforming));
  settings.push_back(IniBoolEntry(kConditions, "YesSaveInfoInSubDir", variant.autoSave));
  settings.insert(settings.end(), trailing.begin(), trailing.end());
  IniWriteEntries(folder + kSettingsFileName, settings);
  WriteTextFile(folder + kScheduleFileName, variant.schedule);
  WriteTextFile(folder + kResultFileName, variant.table);
}

void RequireAnyVariantFile(const std::string& folder) {
  if (!HoldsVariant(folder)) throw TovraskError(NoSavedVariantMessage(folder));
}

}  // namespace

VariantLoad ReadVariantFiles(const std::string& folder) {
  VariantLoad load;
  SavedVariant& variant = load.variant;
  IniSettings ini;  // one read for every key
  const auto settingsError = ReadPart([&] { ini = IniSettings(folder + kSettingsFileName); });
  load.settingsRead = !settingsError;
  for (Field field : kAllFields) variant.Text(field) = ReadFieldText(ini, field);
  variant.terraforming = ini.Bool(kConditions, "YesTerraforming", false);
  variant.autoSave = ini.Bool(kConditions, "YesSaveInfoInSubDir", false);
  variant.date = ini.Str(kConst, kDateKey, kNoDate);
  load.maxSizePlanet = ini.Float(kCommon, kMaxSizePlanetKey, kDefaultMaxSizePlanet);
  const auto tableError = ReadList(variant.table, folder + kResultFileName);
  const auto scheduleError = ReadList(variant.schedule, folder + kScheduleFileName);
  if (variant.schedule.empty()) {
    variant.schedule.assign(std::begin(kDefaultScheduleLines), std::end(kDefaultScheduleLines));
  }
  for (const auto& error : {settingsError, tableError, scheduleError}) {
    if (error && !load.error) load.error = error;
  }
  return load;
}

bool HoldsVariant(const std::string& folder) {
  for (const char* name : kVariantFiles) {
    if (!PathMissing(folder + name)) return true;
  }
  return false;
}

// Loading a folder that holds no variant, or one whose files cannot all be
// read, would save the defaults (or half of it) over the program folder's
// work: it changes nothing instead.
void CheckVariantFolder(const std::string& folder) {
  RequireAnyVariantFile(folder);
  for (const char* name : kVariantFiles) ReadExistingFile(folder + name);
}

// A folder that holds nothing of a variant is no plan: run as data it would
// pass the defaults off as one.
VariantLoad LoadHeldVariant(const std::string& folder) {
  RequireAnyVariantFile(folder);
  VariantLoad load = ReadVariantFiles(folder);
  if (load.error) throw *load.error;
  return load;
}

void WriteSavedVariant(const SavedVariant& variant, const std::string& folder, IniEntries settings,
                       const IniEntries& trailing) {
  WriteFiles(variant, variant.date, folder, std::move(settings), trailing);
}

void SaveVariant(SavedVariant& variant, const std::string& folder, const Clock& now,
                 IniEntries settings, const IniEntries& trailing) {
  WriteFiles(variant, now(), folder, std::move(settings), trailing);
  variant.date = now();
}

double ReadMaxSizePlanet(const std::string& folder) {
  return IniReadFloat(folder + kSettingsFileName, kCommon, kMaxSizePlanetKey,
                      kDefaultMaxSizePlanet);
}

}  // namespace tovrask
