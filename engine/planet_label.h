// How the game orders and names its planets, the same in every view and form.
//
// Data flow: a planet of a game is known by its folder's name ("#7", "#12",
// "Alpha_C") and by the name its chosen variant gives it ("Brena"). The game
// folder's listing (storage/game_folder.h) puts the planets in
// PlanetFolderBefore order once, so every table, list, chart and command-line
// form that follows the planets' order shows them so; the window's lists and
// legends show each planet as PlanetLabel. Texts are Windows-1251 bytes.
#pragma once

#include <string>

namespace tovrask {

// The planets' order: the numbered folders "#N" first, by their numbers as
// numbers ("#3" before "#12"), then every other folder by its name, with the
// digit runs in a name compared as numbers too ("Moon2" before "Moon10").
// Names that read the same (a number with leading zeros) fall back on their
// bytes, so the order is total.
bool PlanetFolderBefore(const std::string& a, const std::string& b);

// The same order for a map keyed by planet folders.
struct PlanetFolderOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    return PlanetFolderBefore(a, b);
  }
};

// The planet as a player knows it: "#7 Brena"; the folder's name alone when the
// name reads the same ("Cyrus"), is empty or is "None", which stands for an
// empty name.
std::string PlanetLabel(const std::string& folder, const std::string& name);

}  // namespace tovrask
