// The game's forms of tovrask-calc over a game folder "ProgramDir/!GAME/":
// --game, --game-csv, --manifest, --destination, --allocate and --ships.
//
// Data flow: plan_forms.h hands a game form its folder (absolute, Windows-1251,
// ending in '/'); the game folder's reader (storage/game_folder.h) lists the
// planets, picks each one's chosen variant, reads it as loading a variant does
// and runs it as data; the game's answers (engine/game.h) come back as lines of
// fields, and their messages for standard error, to which main.cpp puts the
// program's name in front. Every name, path and message from the disk in a
// line goes through FieldText (text/textutil.h), so a folder named with a tab
// or a line end splits no field and no row. --game-csv hands its rows to the
// writer as they are made. --allocate has the core check its value and step before any folder is
// read; the core's refusal of an arrival turn, a value or a step is wrong
// usage. --ships reads its table (engine/ship_table.h) before the folder and
// checks it against the game before any planet is run again: a fault of the
// table is an error (status 1) with nothing computed. Nothing is written to
// disk.
#pragma once

#include "cli/plan_forms.h"

namespace tovrask::cli {

// Throws UsageError with the reason when --turn, --value or --step do not fit
// the game, std::runtime_error (UTF-8) when GAMEDIR itself or the FILE of
// --ships could not be taken;
// keeps every other error in the output (status 1). The lines and messages are
// Windows-1251, as the core's texts; plan_forms.cpp puts them into UTF-8. The
// rows of --game-csv (ASCII) go to `write` instead of the output.
FormOutput RunGameForm(const PlanForm& form, const FormFolder& folder, char decimalSeparator,
                       const DataWriter& write);

}  // namespace tovrask::cli
