// The game folder "ProgramDir/!GAME/": its planets, each planet's variants and
// the chosen one, read and run.
//
// Data flow: ListGamePlanets lists the planet folders (those holding at least
// one variant folder "VarN" with a saved variant, that is with any of its
// three files, as the window's load takes it: HoldsVariant) in the game's
// order of planets (engine/planet_label.h), which every view and form of the
// game keeps, and picks each
// one's chosen variant: the choice in "Game.ini" (section [CHOSEN], the planet
// folder's name as the key, the variant folder's name as the value; in the key
// the bytes that an INI reader would not keep as they are, and the capitals,
// stand as "%XX", so that every name keeps a choice of its own), else the
// variant whose settings file was written last, the highest number on a tie;
// a choice that names a missing variant falls back so and leaves a note. A
// folder whose name Windows-1251 cannot hold is listed as a planet with that
// error, its name shown with '?' for what Windows-1251 cannot hold.
// ReadGame refuses a folder without any planet, then reads each chosen variant
// folder straight into a
// SavedVariant as loading a variant does (ReadChosenVariant through
// ReadFolderPlan, variant_folders.h, the one place that reads a variant folder for the
// game), builds its run's inputs and runs it as data into the GamePlanet values
// that engine/game.h reads, on `workers` threads, reporting each planet done. Nothing here writes,
// except SaveChoice when a player chooses a variant (SaveChoices for an
// import's new variants): it writes "Game.ini" whole, in Windows-1251 with CR LF, through the
// atomic write of textfile.h, every other section kept (the game's ships,
// game_ships.h, among them). Paths use '/' and end in '/'; names are Windows-1251.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "storage/variant_folders.h"

namespace tovrask {

inline constexpr const char* kGameFileName = "Game.ini";
inline constexpr const char* kChosenSection = "CHOSEN";

// A planet folder of the game as listed.
struct PlanetFolder {
  std::string name;                   // the planet folder's name
  std::vector<std::string> variants;  // its variant folders with a saved variant, by number
  std::string chosen;                 // the chosen one among them
  std::string note;                   // a choice that names a missing variant; empty otherwise
  std::string error;                  // the planet folder could not be read; empty otherwise
};

// The planets in the game's order of planets (engine/planet_label.h: "#3"
// before "#12", then the named folders). Throws TovraskError("Cannot open folder
// <gameDir>") when the game folder cannot be read; a planet folder that cannot
// be read is a planet without variants that keeps that error.
std::vector<PlanetFolder> ListGamePlanets(const std::string& gameDir);

// The planet's choice as "Game.ini" holds it; empty without one.
std::string ReadChoice(const std::string& gameDir, const std::string& planet);

// The key that stands for a planet folder's name in "Game.ini", in the form
// above, and the name that a key stands for (an older file's key, the name as
// it was, stands for itself). Every name keeps a key of its own.
std::string PlanetKey(const std::string& planet);
std::string PlanetOfKey(const std::string& key);

// Remembers the player's choice in "Game.ini" (its other keys kept); the
// planet's key is written once, in the form above. Throws
// TovraskError("Unable to write to <path>") when the file cannot be written.
void SaveChoice(const std::string& gameDir, const std::string& planet, const std::string& variant);

// A planet folder's name and its chosen variant folder's name.
struct PlanetChoice {
  std::string planet;
  std::string variant;
};
// Several choices at once (an import's): "Game.ini" read once and written
// once, whole, its other keys kept. Throws as SaveChoice does, and leaves the
// file as it was then.
void SaveChoices(const std::string& gameDir, const std::vector<PlanetChoice>& choices);

// The chosen variant of a listed planet, read as loading a variant does and
// run as data; an error that stops either (or the listing's) stays in the value.
GamePlanet ReadChosenVariant(const std::string& gameDir, const PlanetFolder& planet,
                             const CompareOptions& options);

struct GameReadOptions {
  CompareOptions folder;  // how each variant folder is read (`until` is not used)
  unsigned workers = 1;
  GameProgress progress;  // once per planet read and run, from the thread that did it
};

struct GameRead {
  std::vector<PlanetFolder> folders;  // as listed
  std::vector<GamePlanet> planets;    // in the same order
};

// The game listed, chosen, read and run. Throws as ListGamePlanets does, and
// "No saved variant in <gameDir>" for a folder without any planet: a mistyped
// game folder is no game whose production is 0.
GameRead ReadGame(const std::string& gameDir, const GameReadOptions& options);

}  // namespace tovrask
