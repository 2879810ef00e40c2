#include "storage/variant.h"

#include <filesystem>
#include <system_error>

#include "engine/run.h"
#include "storage/textfile.h"
#include "text/textutil.h"

namespace tovrask {

namespace {

constexpr char kSeparator = '/';

// The characters that cannot stand in a folder name of a variant, in the order
// in which they are replaced by an underscore.
constexpr char kFolderUnsafe[] = {'\\', ':', '/', '.', '?', '*'};
// The characters that cannot stand in the report's file name: a point may.
constexpr char kFileUnsafe[] = {'\\', ':', '/', '?', '*'};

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
std::string TrimOrDefault(SavedVariant& variant, Field field) {
  std::string& text = variant.Text(field);
  std::string trimmed;
  AssignTrimmed(text, trimmed);
  text = trimmed.empty() ? TidyDefault(field) : trimmed;
  return text;
}

// The game name loses its unsafe characters in the field itself, so the
// field ends up showing the folder's name.
void CleanGameField(SavedVariant& variant) {
  std::string& game = variant.Text(Field::Game);
  game = CleanForFolder(game);
}

bool HasPlanetNumber(const SavedVariant& variant) {
  return SpinValue(variant.Text(Field::Planet)) > 0;
}

// "#" and the planet number, the folder and report name of a numbered planet.
std::string PlanetNumberLabel(const SavedVariant& variant) {
  std::string label(1, '#');
  label += variant.Text(Field::Planet);
  return label;
}

}  // namespace

std::string BuildVariantPath(SavedVariant& variant, const std::string& programDir) {
  const std::string planetName = TrimOrDefault(variant, Field::PlanetName);
  TrimOrDefault(variant, Field::Game);
  for (Field spin : {Field::Planet, Field::Turn, Field::Variant}) {
    if (variant.Text(spin).empty()) variant.Text(spin) = TidyDefault(spin);
  }
  CleanGameField(variant);
  const std::string planetFolder =
      HasPlanetNumber(variant) ? PlanetNumberLabel(variant) : CleanForFolder(planetName);
  return programDir + "!" + variant.Text(Field::Game) + kSeparator + planetFolder + kSeparator +
         "Var" + variant.Text(Field::Variant) + kSeparator;
}

std::string GameFolderOf(SavedVariant variant, const std::string& programDir) {
  BuildVariantPath(variant, programDir);
  return programDir + "!" + variant.Text(Field::Game) + kSeparator;
}

std::string PlanetFolderName(SavedVariant variant) {
  const std::string gameDir = GameFolderOf(variant, "");
  const std::string path = BuildVariantPath(variant, "");
  return path.substr(gameDir.size(), path.find(kSeparator, gameDir.size()) - gameDir.size());
}

std::string ReportFileName(const SavedVariant& variant) {
  const std::string label = HasPlanetNumber(variant) ? PlanetNumberLabel(variant)
                                                     : Trimmed(variant.Text(Field::PlanetName));
  // The name keeps its points as typed, but no character may lead the file out
  // of the variant folder or make an invalid file name.
  // A name too long for the file system is shortened to fit, keeping its extension.
  std::string gameLabel(1, '(');
  gameLabel += CleanForFile(variant.Text(Field::Game));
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
    CreateFolder(prefix);          // an existing or refused folder: walk on
  }
}

}  // namespace tovrask
