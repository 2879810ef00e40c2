// What the platform gives the window's commands: the program's folder, the
// date and time text and the user's decimal separator, all as the core wants
// them (Windows-1251 bytes, paths ending in '/').
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "storage/session.h"

namespace tovrask {

// The per-user data folder: $XDG_DATA_HOME/Tovrask, else ~/.local/share/Tovrask.
QString UserDataDir();

// The program's folder: TOVRASK_PROGRAM_DIR when set; else the executable's
// folder, or the per-user data folder (created here) when the executable's
// folder cannot be written or its path cannot be held in Windows-1251.
std::string ResolveProgramDir();

// A folder path as the core wants it: Windows-1251, ending in '/'; nothing when
// the path holds a character that Windows-1251 cannot hold.
std::optional<std::string> CoreFolderPath(const QString& folder);

// The system's short date, a blank and its long time, of the current moment.
std::string CurrentDateTimeText();

// The decimal separator of the user's locale, '.' when it is no single
// Windows-1251 character.
char LocaleDecimalSeparator();

Environment SystemEnvironment();

}  // namespace tovrask
