// How the core names a folder of the file system: the one routine of the
// window and the command line for the program's folder and every folder that
// the player picks.
//
// Data flow: the window (ui/platform/app_environment.h) and the command line
// (cli/main.cpp) hand CoreFolderName a folder's path as the file system spells
// it (UTF-8) and the path of a link of their own; the answer is the folder's
// path in Windows-1251, as every text of the core is. A path that
// Windows-1251 cannot hold (a home folder named in another script) is named
// through the link, which is pointed at the real folder; the work itself
// stays in the real folder.
#pragma once

#include <optional>
#include <string>

namespace tovrask {

// `folder` made absolute and normal, ending in '/', in Windows-1251; or, when
// Windows-1251 cannot hold it, the path of `link` (empty: none) after the link
// was pointed at the folder, replacing an older link in one step. Nothing when
// neither can be done.
std::optional<std::string> CoreFolderName(const std::string& folder, const std::string& link);

// The folder's path with a '/' at its end.
std::string WithFinalSlash(std::string folder);

}  // namespace tovrask
