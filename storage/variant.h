// The variant folders: which folder a set of inputs belongs to, its report
// file's name, and creating it.
//
// Data flow: BuildVariantPath tidies the header fields of a SavedVariant and
// derives "<program>/!<game>/<planet>/Var<variant>/"; ForceDirs creates its
// missing levels from the top down, each new one with the owner and group of
// the folder it is made in (CreateFolder, textfile.h); the folder's files are
// read and written by storage/variant_files.h. Paths use '/' and end in '/'.
#pragma once

#include <string>

#include "engine/saved_variant.h"

namespace tovrask {

std::string BuildVariantPath(SavedVariant& variant, const std::string& programDir);

// The game folder "<program>/!<game>/" and the planet folder's name ("#12",
// "Alpha_C") that BuildVariantPath derives for a copy of `variant`; the
// variant itself stays as it is (the game's overview asks so).
std::string GameFolderOf(SavedVariant variant, const std::string& programDir);
std::string PlanetFolderName(SavedVariant variant);

// The auto-save report file of the variant: planet label + "(" + game + ").txt",
// without the characters that cannot stand in a file name, and shortened from
// the label's end when it is longer than the file system takes (255 bytes of UTF-8).
std::string ReportFileName(const SavedVariant& variant);

// One level of ForceDirs. `position` is 1-based.
void NextPathLevel(const std::string& path, int& position, std::string& prefix, bool& more,
                   bool first);
void ForceDirs(const std::string& path);

}  // namespace tovrask
