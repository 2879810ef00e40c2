// The game folder: its planets, their variants and the chosen ones.
#include "storage/game_folder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/planet_label.h"
#include "storage/ini.h"
#include "storage/textfile.h"
#include "storage/variant_files.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVariantPrefix = "Var";

// The digits of a variant folder's name "Var<digits>"; empty for any other name.
std::string VariantDigits(const std::string& name) {
  const std::size_t prefix = std::char_traits<char>::length(kVariantPrefix);
  if (name.size() <= prefix || name.compare(0, prefix, kVariantPrefix) != 0) return "";
  const std::string digits = name.substr(prefix);
  return digits.find_first_not_of("0123456789") == std::string::npos ? digits : "";
}

// Variant numbers of any length compared as numbers ("Var007" and "Var7" alike
// by value; then by name, so the order is total).
bool LowerNumber(const std::string& a, const std::string& b) {
  std::string x = VariantDigits(a), y = VariantDigits(b);
  x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
  y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
  if (x.size() != y.size()) return x.size() < y.size();
  if (x != y) return x < y;
  return a < b;
}

std::string SettingsFileOf(const std::string& variantFolder) {
  return variantFolder + kSettingsFileName;
}

fs::file_time_type WrittenAt(const std::string& path) {
  std::error_code failure;
  const fs::file_time_type time = fs::last_write_time(OsPath(path), failure);
  return failure ? fs::file_time_type::min() : time;
}

// The variant whose settings file was written last; the highest number on a tie.
std::string LatestVariant(const std::string& planetDir, const std::vector<std::string>& variants) {
  std::string latest;
  fs::file_time_type latestTime = fs::file_time_type::min();
  for (const std::string& variant : variants) {  // by number, so a tie keeps the later one
    const fs::file_time_type time = WrittenAt(SettingsFileOf(planetDir + variant + "/"));
    if (latest.empty() || time >= latestTime) {
      latest = variant;
      latestTime = time;
    }
  }
  return latest;
}

// The planet folder's variant folders with a saved variant, by number; the
// error when the folder cannot be read.
std::vector<std::string> SavedVariants(const std::string& planetDir, std::string& error) {
  bool readable = false;
  std::vector<std::string> variants;
  std::vector<std::string> names = SubfolderNames(planetDir, readable);
  if (!readable) error = CannotOpenFolderMessage(planetDir);
  for (std::string& name : names) {
    if (!VariantDigits(name).empty() && HoldsVariant(planetDir + name + "/")) {
      variants.push_back(std::move(name));
    }
  }
  std::sort(variants.begin(), variants.end(), LowerNumber);
  return variants;
}

// The planet folder `name` with its variants and its chosen one; none when it
// holds no saved variant.
std::optional<PlanetFolder> ListedPlanet(const std::string& gameDir, const std::string& name,
                                         const std::string& choice) {
  const std::string planetDir = gameDir + name + "/";
  PlanetFolder planet{name, {}, "", "", ""};
  planet.variants = SavedVariants(planetDir, planet.error);
  if (!planet.error.empty()) return planet;
  if (planet.variants.empty()) return std::nullopt;
  const bool present =
      std::find(planet.variants.begin(), planet.variants.end(), choice) != planet.variants.end();
  planet.chosen = present ? choice : LatestVariant(planetDir, planet.variants);
  if (!choice.empty() && !present) planet.note = MissingChoiceNote(name, choice, planet.chosen);
  return planet;
}

constexpr char kKeyEscape = '%';
constexpr const char* kHexDigits = "0123456789ABCDEF";

// A byte of a planet folder's name that its key writes as "%XX": what an INI
// reader would take for a line end, a comment or a section at the start, the
// end of the key, or blanks that it trims; the escape itself; and the capital
// letters, since an INI reader takes "alpha" and "ALPHA" for one key.
bool EscapedInKey(const std::string& name, std::size_t i) {
  const auto c = static_cast<unsigned char>(name[i]);
  const bool atEnd = i == 0 || i + 1 == name.size();
  return c < 0x20 || c == 0x7F || c == kKeyEscape || c == '=' || (c >= 'A' && c <= 'Z') ||
         (i == 0 && (c == '[' || c == ';')) || (c == ' ' && atEnd);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte that "%XX" at `i` stands for; none where no such escape stands.
std::optional<char> EscapeAt(const std::string& key, std::size_t i) {
  if (key[i] != kKeyEscape || i + 2 >= key.size()) return std::nullopt;
  const int high = HexValue(key[i + 1]), low = HexValue(key[i + 2]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<char>(high * 16 + low);
}

}  // namespace

// The key of a planet folder in [CHOSEN]: the name with the bytes above as
// "%XX" (capital hex digits), every other byte as it is. So every name keeps a
// key of its own that any INI reader reads back whole, and a name that needs
// no escape ("#12", "alpha_c") is its own key, as in the files that wrote names
// as they were.
std::string PlanetKey(const std::string& planet) {
  std::string key;
  for (std::size_t i = 0; i < planet.size(); ++i) {
    if (!EscapedInKey(planet, i)) {
      key += planet[i];
      continue;
    }
    const auto c = static_cast<unsigned char>(planet[i]);
    key += kKeyEscape;
    key += kHexDigits[c >> 4];
    key += kHexDigits[c & 15];
  }
  return key;
}

// The planet folder's name that a key stands for: each "%XX" read back, every
// other byte as it is (so the keys of older files, names as they were, read as
// themselves).
std::string PlanetOfKey(const std::string& key) {
  std::string planet;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const std::optional<char> escaped = EscapeAt(key, i);
    planet += escaped ? *escaped : key[i];
    if (escaped) i += 2;
  }
  return planet;
}

namespace {

bool HoldsEscape(const std::string& key) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (EscapeAt(key, i)) return true;
  }
  return false;
}

// The keys of [CHOSEN] as one read found them: by the planet folder's name
// that each stands for (the first of a name), and those without an escape by
// their name as the INI's own rule compares names.
struct ChoiceKeys {
  std::map<std::string, std::string> byPlanet;
  std::multimap<std::string, IniDocument::KeyValue> plainByFoldedName;
};

// The keys of [CHOSEN] in "Game.ini"; a file that is there but cannot be read
// throws as every settings read does.
ChoiceKeys ReadChoiceKeys(const std::string& gameDir) {
  ChoiceKeys keys;
  const std::optional<std::string> bytes = ReadExistingFile(gameDir + kGameFileName);
  if (!bytes) return keys;
  for (IniDocument::KeyValue& entry : IniDocument::Parse(*bytes).Entries(kChosenSection)) {
    keys.byPlanet.emplace(PlanetOfKey(entry.key), Trimmed(entry.value));
    if (!HoldsEscape(entry.key)) {
      keys.plainByFoldedName.emplace(IniFoldedName(entry.key), std::move(entry));
    }
  }
  return keys;
}

// The planet's choice: the key that stands for its name exactly; else a key
// that an older file wrote as the name was (the INI's own rule then: letter
// case and the blanks around aside), unless a folder of the game bears that
// key's name itself, whose choice it then is.
std::string ChoiceOf(const ChoiceKeys& keys, const std::string& gameDir,
                     const std::string& planet) {
  if (const auto own = keys.byPlanet.find(planet); own != keys.byPlanet.end()) return own->second;
  const auto [first, end] = keys.plainByFoldedName.equal_range(IniFoldedName(Trimmed(planet)));
  for (auto it = first; it != end; ++it) {
    if (!DirectoryExists(gameDir + it->second.key + "/")) return Trimmed(it->second.value);
  }
  return "";
}

}  // namespace

std::vector<PlanetFolder> ListGamePlanets(const std::string& gameDir) {
  bool readable = false;
  std::vector<std::string> unheld;
  const std::vector<std::string> names = SubfolderNames(gameDir, readable, &unheld);
  if (!readable) throw TovraskError(CannotOpenFolderMessage(gameDir));
  const ChoiceKeys choices = ReadChoiceKeys(gameDir);
  std::vector<PlanetFolder> planets;
  for (const std::string& name : names) {
    std::optional<PlanetFolder> planet =
        ListedPlanet(gameDir, name, ChoiceOf(choices, gameDir, name));
    if (planet) planets.push_back(std::move(*planet));
  }
  // A folder that the core cannot name is a planet with its error, never left out.
  for (const std::string& shown : unheld) {
    planets.push_back({shown, {}, "", "", FolderNameNotCp1251Message(gameDir + shown + "/")});
  }
  std::stable_sort(planets.begin(), planets.end(),
                   [](const PlanetFolder& a, const PlanetFolder& b) {
                     return PlanetFolderBefore(a.name, b.name);
                   });
  return planets;
}

std::string ReadChoice(const std::string& gameDir, const std::string& planet) {
  return ChoiceOf(ReadChoiceKeys(gameDir), gameDir, planet);
}

// The planet's own key takes the choice; the keys that stood for the same
// name before, and any that an INI reader would take for its key, give way.
void SaveChoice(const std::string& gameDir, const std::string& planet, const std::string& variant) {
  SaveChoices(gameDir, {{planet, variant}});
}

void SaveChoices(const std::string& gameDir, const std::vector<PlanetChoice>& choices) {
  IniEditDocument(gameDir + kGameFileName, [&](IniDocument& document) {
    for (const PlanetChoice& choice : choices) {
      const std::string key = PlanetKey(choice.planet);
      for (const IniDocument::KeyValue& entry : document.Entries(kChosenSection)) {
        if (entry.key != key &&
            (PlanetOfKey(entry.key) == choice.planet || IniSameName(entry.key, key))) {
          document.Erase(kChosenSection, entry.key);
        }
      }
      document.Set(kChosenSection, key, Trimmed(choice.variant));
    }
  });
}

GamePlanet ReadChosenVariant(const std::string& gameDir, const PlanetFolder& planet,
                             const CompareOptions& options) {
  GamePlanet read;
  read.folder = planet.name;
  read.variant = planet.chosen;
  read.error = planet.error;
  if (!read.error.empty()) return read;
  try {
    // The one reading of a variant folder for the game: as loading a variant does.
    FolderPlan plan = ReadFolderPlan(gameDir + planet.name + "/" + planet.chosen + "/", options);
    read.name = plan.variant.Text(Field::PlanetName);
    read.input = std::move(plan.input);
    read.run = RunTrajectory(*read.input);
  } catch (const TovraskError& error) {
    read.error = error.what();
  }
  return read;
}

GameRead ReadGame(const std::string& gameDir, const GameReadOptions& options) {
  GameRead game;
  game.folders = ListGamePlanets(gameDir);
  if (game.folders.empty()) throw TovraskError(NoSavedVariantMessage(gameDir));
  game.planets.resize(game.folders.size());
  ProgressCounter counter(options.progress, game.folders.size());
  ForEachIndex(game.folders.size(), options.workers, [&](std::size_t k) {
    game.planets[k] = ReadChosenVariant(gameDir, game.folders[k], options.folder);
    counter.PlanetDone();
  });
  return game;
}

}  // namespace tovrask
