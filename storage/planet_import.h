// The import of a planets table into a game folder "ProgramDir/!GAME/": one
// new variant per row, calculated and saved as F9 with auto-save saves it, and
// chosen; and each planet's plan held against what the table says it became.
//
// Data flow: PrepareImport reads the table (engine/planet_table.h) and the
// game folder as the game's reader lists it (storage/game_folder.h): for each
// row the planet folder that auto-save chooses for its number and name, the
// planet's chosen variant read and run as data (ReadChosenVariant), the new
// variant folder "VarK" (the row's number, else one more than the highest
// there), and a SavedVariant of the row's values and turn with the chosen
// variant's schedule less the orders that have acted. Each new variant is then
// calculated in memory as the Calculate command does (CalculateTable,
// KeepResult) on `workers` threads, and the plan's row at the row's turn is
// compared with the table's (CompareWithPlan). Nothing is written: a window
// can show the plan and let the player decide. WriteImport then writes every
// folder through the auto-save of a calculation (SaveIntoVariantFolder), and
// the choices into "Game.ini" in one write (SaveChoices). A failure removes the
// folders this import made and leaves "Game.ini" as it was. Every text is
// Windows-1251; paths use '/' and end in '/'.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/planet_table.h"
#include "engine/saved_variant.h"
#include "storage/session.h"
#include "text/lines.h"

namespace tovrask {

struct ImportOptions {
  std::optional<std::int32_t> turn;  // for the rows that give none
  Environment env;                   // the clock of the runs and saves, the fields' separator
  unsigned workers = 1;
};

// One quantity whose plan and reality differ in the texts the table shows.
struct QuantityDifference {
  int quantity = 0;  // 0..5: size, res, pop, col, ind, cap
  double planned = 0, actual = 0;
  double difference = 0;  // actual minus planned, rounded once
};

// A planet's plan against the table, at the row's turn.
struct PlanCheck {
  std::string planet;     // the planet folder's name
  std::string plan;       // the chosen variant's folder name; empty without one
  std::size_t line = 0;   // the table's row
  std::int32_t turn = 0;  // the row's turn
  bool compared = false;  // the plan has a row at that turn
  std::array<double, kQuantityCount> planned{}, actual{};  // when compared
  std::vector<QuantityDifference> differences;             // in the quantities' order
  std::string reason;  // why nothing was compared: "no plan", "the plan starts later", ...
};

// A variant folder that the import writes.
struct ImportedVariant {
  std::size_t line = 0;  // the table's row
  std::string planet;    // the planet folder's name
  std::string variant;   // "Var4"
  std::string folder;    // gameDir + planet + "/" + variant + "/"
  SavedVariant value;    // as the Calculate command leaves it, auto-save on
  Lines report;          // the run's report
};

struct ImportPlan {
  std::string programDir;  // the game folder's parent
  std::string gameDir;
  PlanetTable table;
  std::vector<PlanCheck> checks;          // in the game's planet order (PlanetFolderBefore)
  std::vector<ImportedVariant> variants;  // in the same order
};

// Why a planet has nothing to compare with.
inline constexpr const char* kNoPlanReason = "no plan";
inline constexpr const char* kPlanStartsLaterReason = "the plan starts later";
inline std::string PlanEndedReason(std::int32_t lastTurn) {
  return "the plan ended at turn " + std::to_string(lastTurn);
}

// The table read and planned against the game folder `gameDir` (which need
// not exist yet; its parent is the program's folder). Writes nothing. Throws
// PlanetTableError for a fault of the table (a planet twice, a variant folder
// that exists, a row without a turn among them) and TovraskError when the game
// folder cannot be read or a new variant cannot be calculated.
ImportPlan PrepareImport(const std::string& tableBytes, const std::string& gameDir,
                         const ImportOptions& options);

// Writes the plan's variant folders, then the choices into "Game.ini" with one
// write. Throws the first failure's TovraskError after removing every folder
// that this call made ("Game.ini" is then as it was); a folder that could not
// be removed again is named in the message.
void WriteImport(const ImportPlan& plan, const Environment& env);

// The plan's row at the table's turn held against the table's numbers.
PlanCheck CompareWithPlan(const PlanetTableRow& row, std::int32_t turn,
                          const std::optional<Trajectory>& plan);

}  // namespace tovrask
