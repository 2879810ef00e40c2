#include "storage/variant.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/run.h"
#include "storage/ini.h"
#include "storage/session.h"
#include "storage/textfile.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {

namespace {

constexpr char kSeparator = '/';
constexpr const char* kConst = "CONST";
constexpr const char* kConditions = "CONDITIONS";

// The characters that cannot stand in a folder name of a variant, in the order
// in which they are replaced by an underscore.
constexpr char kFolderUnsafe[] = {'\\', ':', '/', '.', '?', '*'};
// The characters that cannot stand in the report's file name: a point may.
constexpr char kFileUnsafe[] = {'\\', ':', '/', '?', '*'};

struct FieldKey {
  Field field;
  const char* key;
  const char* defaultText;
};

// The six planet quantities, stored as the window shows them.
constexpr FieldKey kQuantityKeys[] = {
    {Field::EditSize, "SIZE", "1000"}, {Field::EditRes, "RES", "10"}, {Field::EditPop, "POP", "0"},
    {Field::EditCOL, "COL", "0"},      {Field::EditIND, "IND", "0"},  {Field::EditCAP, "CAP", "0"},
};

// Every CONST key of a field, in the order in which a save writes them.
constexpr FieldKey kConstKeys[] = {
    {Field::Edit2, "GAME", ""},      {Field::SETurn, "TURN", ""},
    {Field::SEPlanet, "PLANET", ""}, {Field::EditNameP, "PLANET_NAME", ""},
    {Field::SEVar, "VARIANT", ""},   {Field::EditSize, "SIZE", ""},
    {Field::EditRes, "RES", ""},     {Field::EditPop, "POP", ""},
    {Field::EditCOL, "COL", ""},     {Field::EditIND, "IND", ""},
    {Field::EditCAP, "CAP", ""},
};

// NUL, which would cut the path where it reaches the system, and the other
// control characters are unsafe in every name as well.
bool IsControlCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

std::string ReplaceControlCharacters(const std::string& text) {
  std::string cleaned = text;
  for (char& c : cleaned) {
    if (IsControlCharacter(c)) c = '_';
  }
  return cleaned;
}

std::string ReplaceAll(const std::string& text, const char* unsafe, std::size_t count) {
  std::string cleaned = text;
  for (std::size_t k = 0; k < count; ++k) {
    std::string replaced;
    AssignReplaced(unsafe[k], '_', cleaned, replaced);
    cleaned = replaced;
  }
  return ReplaceControlCharacters(cleaned);
}

std::string CleanForFolder(const std::string& text) {
  return ReplaceAll(text, kFolderUnsafe, std::size(kFolderUnsafe));
}

std::string CleanForFile(const std::string& text) {
  return ReplaceAll(text, kFileUnsafe, std::size(kFileUnsafe));
}

// The longest file name that the file system takes, in bytes of its UTF-8.
constexpr std::size_t kMaxFileNameBytes = 255;

std::size_t OsNameBytes(const std::string& name) {
  return OsPath(name).size();
}

// The label loses characters from its end until the name fits; when the name
// is too long even without a label, the rest before the extension is cut too.
std::string FittedFileName(std::string label, std::string rest, const std::string& extension) {
  while (!label.empty() && OsNameBytes(label + rest + extension) > kMaxFileNameBytes) {
    label.pop_back();
  }
  while (!rest.empty() && OsNameBytes(label + rest + extension) > kMaxFileNameBytes) {
    rest.pop_back();
  }
  return label + rest + extension;
}

// The field trimmed of blanks, or its default when nothing is left.
std::string TrimOrDefault(WindowState& window, Field field, const char* defaultText) {
  std::string trimmed;
  AssignTrimmed(window.Text(field), trimmed);
  if (trimmed.empty()) trimmed = defaultText;
  window.SetText(field, trimmed);
  return trimmed;
}

// The game name loses its unsafe characters in the field itself, one
// replacement after the other, so the field ends up showing the folder's name.
void CleanGameField(WindowState& window) {
  for (char unsafe : kFolderUnsafe) {
    std::string replaced;
    AssignReplaced(unsafe, '_', window.Text(Field::Edit2), replaced);
    window.SetText(Field::Edit2, replaced);
  }
  const std::string cleaned = ReplaceControlCharacters(window.Text(Field::Edit2));
  if (cleaned != window.Text(Field::Edit2)) window.SetText(Field::Edit2, cleaned);
}

bool HasPlanetNumber(const WindowState& window) {
  return SpinValue(window.Text(Field::SEPlanet)) > 0;
}

// One file's part of a load. A file that is there but cannot be read leaves
// its part at the defaults (an empty memo, no settings); its error is handed
// back instead of thrown, so the other files are still loaded, the window
// starts with the defaults, and no memo is left empty for the next save to
// write over a good file.
template <typename Load>
std::optional<TovraskError> LoadPart(Load&& load) {
  try {
    load();
  } catch (const TovraskError& error) {
    return error;
  }
  return std::nullopt;
}

std::optional<TovraskError> LoadMemo(LineList& memo, const std::string& path) {
  memo.Clear();
  if (PathMissing(path)) return std::nullopt;
  return LoadPart([&] { memo.Assign(ReadTextFile(path)); });
}

std::string ReadSpinText(const IniSettings& ini, const char* key, std::int32_t defaultValue) {
  return std::to_string(ini.Int(kConst, key, defaultValue));
}

// "#" and the planet number, the folder and report name of a numbered planet.
std::string PlanetNumberLabel(const WindowState& window) {
  std::string label(1, '#');
  label += window.Text(Field::SEPlanet);
  return label;
}

}  // namespace

std::string BuildVariantPath(WindowState& window, const std::string& programDir) {
  const std::string planetName = TrimOrDefault(window, Field::EditNameP, "None");
  TrimOrDefault(window, Field::Edit2, "EmptyGame");
  for (Field spin : {Field::SEPlanet, Field::SETurn, Field::SEVar}) {
    if (window.Text(spin).empty()) window.SetText(spin, "0");
  }
  CleanGameField(window);
  const std::string planetFolder =
      HasPlanetNumber(window) ? PlanetNumberLabel(window) : CleanForFolder(planetName);
  return programDir + "!" + window.Text(Field::Edit2) + kSeparator + planetFolder + kSeparator +
         "Var" + window.Text(Field::SEVar) + kSeparator;
}

std::string ReportFileName(const WindowState& window) {
  const std::string label =
      HasPlanetNumber(window) ? PlanetNumberLabel(window) : Trimmed(window.Text(Field::EditNameP));
  // The name keeps its points as typed, but no character may lead the file out
  // of the variant folder or make an invalid file name.
  // A name too long for the file system is shortened to fit, keeping its extension.
  std::string gameLabel(1, '(');
  gameLabel += CleanForFile(window.Text(Field::Edit2));
  gameLabel += ')';
  return FittedFileName(CleanForFile(label), gameLabel, ".txt");
}

// One level of the folder walk. On Windows a path began with its drive ("C:"),
// the first level, which was never created; here the root "/" stands where the
// drive stood: a path that begins with "/" has the empty root as its first
// level, which neither ends the walk nor is created, and every later level is
// appended after one "/" ("" + "/" + "home" is "/home"). An empty level later
// on (two separators in a row) ends the walk. Positions are plain ints, so
// paths of any length are walked.
void NextPathLevel(const std::string& path, int& position, std::string& prefix, bool& more,
                   bool first) {
  const int length = static_cast<int>(path.size());
  if (path.empty() || path == std::string(1, kSeparator)) {
    more = false;
    return;
  }
  std::string level;
  int place = position;  // 1-based, as the walk counts
  for (; place <= length && path[place - 1] != kSeparator; ++place) level += path[place - 1];
  if (place <= length) {  // a separator at `place` stopped the reading
    more = place < length;
    position = more ? place + 1 : length;
  } else {
    position = length;
    more = false;
  }
  if (first && level.empty()) return;  // the root: nothing to append, the walk goes on
  if (level.empty()) {
    more = false;
    return;
  }
  prefix += first ? level : kSeparator + level;
}

void ForceDirs(const std::string& path) {
  int position = 1;
  std::string prefix;
  bool more = true;
  bool first = true;
  while (more) {
    NextPathLevel(path, position, prefix, more, first);
    first = false;
    if (prefix.empty()) continue;  // nothing longer than the root yet
    std::error_code ignored;       // an existing or refused folder: walk on
    std::filesystem::create_directory(OsPath(prefix), ignored);
  }
}

void LoadVariant(WindowState& window, const std::string& folder) {
  IniSettings ini;  // one read for every key
  const auto settingsError = LoadPart([&] { ini = IniSettings(folder + kSettingsFileName); });
  window.SetText(Field::Edit2, ini.Str(kConst, "GAME", "EmptyGame"));
  window.SetText(Field::SETurn, ReadSpinText(ini, "TURN", 0));
  window.SetText(Field::SEPlanet, ReadSpinText(ini, "PLANET", 0));
  std::string name = Trimmed(ini.Str(kConst, "PLANET_NAME", "None"));
  window.SetText(Field::EditNameP, name.empty() ? "None" : name);
  window.SetText(Field::SEVar, ReadSpinText(ini, "VARIANT", 1));
  for (const FieldKey& quantity : kQuantityKeys) {
    window.SetText(quantity.field, ini.Str(kConst, quantity.key, quantity.defaultText));
  }
  window.SetChecked(Option::CheckBox1, ini.Bool(kConditions, "YesTerraforming", false));
  window.SetChecked(Option::CheckBox2, ini.Bool(kConditions, "YesSaveInfoInSubDir", false));
  window.SetDateLabel(kDateLabelPrefix + ini.Str(kConst, "DateOfCalc", "..."));
  const auto tableError = LoadMemo(window.Memo(MemoId::Memo1), folder + kResultFileName);
  LineList& schedule = window.Memo(MemoId::Memo2);
  const auto scheduleError = LoadMemo(schedule, folder + kScheduleFileName);
  if (schedule.Count() == 0) {
    schedule.Assign({kDefaultScheduleLines[0], kDefaultScheduleLines[1]});
  }
  for (const auto& error : {settingsError, tableError, scheduleError}) {
    if (error) throw *error;
  }
}

void SaveVariant(WindowState& window, const std::string& folder, const Clock& now,
                 IniEntries settings, const IniEntries& trailing) {
  for (const FieldKey& entry : kConstKeys) {
    settings.push_back({kConst, entry.key, window.Text(entry.field)});
  }
  settings.push_back({kConst, "DateOfCalc", now()});
  settings.push_back(
      IniBoolEntry(kConditions, "YesTerraforming", window.Checked(Option::CheckBox1)));
  settings.push_back(
      IniBoolEntry(kConditions, "YesSaveInfoInSubDir", window.Checked(Option::CheckBox2)));
  settings.insert(settings.end(), trailing.begin(), trailing.end());
  IniWriteEntries(folder + kSettingsFileName, settings);
  window.SetDateLabel(kDateLabelPrefix + now());
  WriteTextFile(folder + kScheduleFileName, window.Memo(MemoId::Memo2).All());
  WriteTextFile(folder + kResultFileName, window.Memo(MemoId::Memo1).All());
}

}  // namespace tovrask
