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
// folder, or the per-user data folder (created here) when the program is
// installed (its bin folder beside the share folder with its desktop entry)
// or its folder cannot be written. A folder whose path Windows-1251 cannot hold (a
// home folder named in another script) is reached through ProgramFolderLink.
std::string ResolveProgramDir();

// The link "<runtime folder>/<executable>.folder" through which the core names
// a program's folder whose own path Windows-1251 cannot hold; the work stays
// in the real folder. Empty when no private runtime folder is found.
QString ProgramFolderLink();

// The program's folder as the core wants it (the core's CoreFolderName): its
// own path in Windows-1251, or else the path of ProgramFolderLink pointed at it.
std::optional<std::string> ProgramFolderPath(const QString& folder);

// A folder path as the core wants it: Windows-1251, ending in '/'. A folder
// below the linked program folder is named through the link; nothing when the
// path holds a character that Windows-1251 cannot hold otherwise.
std::optional<std::string> CoreFolderPath(const QString& folder);

// The real folder that the core's folder path names: the path itself, or the
// folder behind the program's folder link.
QString ProgramFolderShown(const std::string& coreFolder);

// The current moment in local time, written as the command line writes it
// (text/datetime.h): short date, blank, long time, no time zone.
std::string CurrentDateTimeText();

Environment SystemEnvironment();

}  // namespace tovrask
