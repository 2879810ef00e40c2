// The game folder: its planets, their variants and the chosen ones.
#include "storage/game_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/planet_label.h"
#include "storage/ini.h"
#include "storage/textfile.h"
#include "storage/variant_files.h"
#include "text/errors.h"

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
                                         const IniSettings& choices) {
  const std::string planetDir = gameDir + name + "/";
  PlanetFolder planet{name, {}, "", "", ""};
  planet.variants = SavedVariants(planetDir, planet.error);
  if (!planet.error.empty()) return planet;
  if (planet.variants.empty()) return std::nullopt;
  const std::string choice = choices.Str(kChosenSection, name, "");
  const bool present =
      std::find(planet.variants.begin(), planet.variants.end(), choice) != planet.variants.end();
  planet.chosen = present ? choice : LatestVariant(planetDir, planet.variants);
  if (!choice.empty() && !present) planet.note = MissingChoiceNote(name, choice, planet.chosen);
  return planet;
}

}  // namespace

std::vector<PlanetFolder> ListGamePlanets(const std::string& gameDir) {
  bool readable = false;
  const std::vector<std::string> names = SubfolderNames(gameDir, readable);
  if (!readable) throw TovraskError(CannotOpenFolderMessage(gameDir));
  const IniSettings choices(gameDir + kGameFileName);
  std::vector<PlanetFolder> planets;
  for (const std::string& name : names) {
    std::optional<PlanetFolder> planet = ListedPlanet(gameDir, name, choices);
    if (planet) planets.push_back(std::move(*planet));
  }
  std::sort(planets.begin(), planets.end(), [](const PlanetFolder& a, const PlanetFolder& b) {
    return PlanetFolderBefore(a.name, b.name);
  });
  return planets;
}

std::string ReadChoice(const std::string& gameDir, const std::string& planet) {
  return IniReadStr(gameDir + kGameFileName, kChosenSection, planet, "");
}

void SaveChoice(const std::string& gameDir, const std::string& planet, const std::string& variant) {
  IniWriteStr(gameDir + kGameFileName, kChosenSection, planet, variant);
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
