// The ships of a game that "where to send" shares out, as the player typed
// them, kept in the game folder's "Game.ini" beside the choices.
//
// Data flow: the overview reads the ships with the game (ReadShipPlans, on its
// worker) and writes them whole whenever the player changes them
// (SaveShipPlans): the section [SHIPS] of "Game.ini" read, replaced in its
// place and written back through the atomic write of textfile.h, in
// Windows-1251 with CR LF, every other section and key kept (SaveChoice keeps
// [SHIPS] so). The section holds one group of keys a ship, numbered from 1 in
// the ships' order:
//   1.KIND=COL          the cargo, COL or CAP
//   1.VALUE=40          V as typed
//   1.STEP=1            s as typed
//   1.T.#12=7           T at the planet folder "#12" as typed, its name
//                       written as [CHOSEN]'s keys write it (PlanetKey)
// A planet without a key is one that the ship does not reach; the turns of
// planets that the game no longer holds are kept. A damaged section reads as
// far as it can: keys of another form are left out, a kind that is not CAP is
// COL, a ship without a step has the step 1. ShipsOfPlans reads the typed
// texts with the core's own readers into the engine's ships for one game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/planet_label.h"

namespace tovrask {

inline constexpr const char* kShipsSection = "SHIPS";

// One ship as typed: every text as the player left it.
struct ShipPlan {
  CargoKind kind = CargoKind::COL;
  std::string value;  // V
  std::string step = "1";
  // T by the planet folder's name, in the planets' order (written so too); a
  // planet without one is not reached.
  std::map<std::string, std::string, PlanetFolderOrder> arrivals;

  bool operator==(const ShipPlan&) const = default;
};

// The ships "Game.ini" holds, in their order; none without the file or the
// section. A file that is there but cannot be read throws as every settings
// read does.
std::vector<ShipPlan> ReadShipPlans(const std::string& gameDir);

// Writes `ships` as the whole section [SHIPS] of "Game.ini", every other line
// kept; no ships: the section goes (and no file is made for none). A line end
// inside a text is written as a blank, and a turn left empty is no key. Throws
// TovraskError("Unable to write to <path>") and leaves the file as it was when
// it cannot be read or written.
void SaveShipPlans(const std::string& gameDir, const std::vector<ShipPlan>& ships);

// The ships as the core shares them out over `planets` (by their index):
// V by ParseCargoAmount, s by ParseCargoStep, each T by the schedule's
// ParseTurnNumber, a planet without a T (or with blanks alone) not reached.
// Throws TovraskError at the first text that is none of those, ship by ship in
// their order, V, then s, then the planets in their order:
// NotCargoValueMessage, kStepNotPositiveMessage, NotTurnNumberMessage. The
// turns and the steps are checked by ShipStepsOf.
std::vector<Ship> ShipsOfPlans(const std::vector<ShipPlan>& ships,
                               const std::vector<GamePlanet>& planets);

}  // namespace tovrask
