// The whole path of tovrask-calc --save, in this process: the program folder
// read into a saved variant, the Calculate command, the saving of the variant
// and the closing sequence, through the same core calls as the command line
// uses.
//
// Input: "Tovrask.ini", then after "@@" lines "COL_CAP.txt", "Result.txt" and
// options: "comma" gives the user's locale the decimal comma.
//
// Properties: nothing but the game's own errors stops the command; no file
// lands outside the program folder, nothing in the working folder, and no
// temporary file stays behind; after a save, the program folder (and, with
// auto-save, the variant folder) loads back into a value that equals the one
// that was saved, and so it does again after the closing sequence.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "storage/session.h"
#include "text/cp1251.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace {

namespace fs = std::filesystem;
using tovrask::Field;
using tovrask::SavedVariant;
using tovrask::fuzz::Quoted;

void PutFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) tovrask::fuzz::Fail("cannot write the input file", path.string());
}

// A fresh program folder and an empty working folder in the private folder;
// the process works in the working folder while the object lives.
struct Folders {
  fs::path root = tovrask::fuzz::PrivateFolder();
  fs::path program = root / "prog";
  fs::path work = root / "work";
  fs::path previous = fs::current_path();
  Folders() {
    std::error_code ignored;
    fs::remove_all(program, ignored);
    fs::remove_all(work, ignored);
    fs::create_directory(program);
    fs::create_directory(work);
    fs::current_path(work);
  }
  ~Folders() { fs::current_path(previous); }
  Folders(const Folders&) = delete;
  Folders& operator=(const Folders&) = delete;
};

void CheckFilesStayInside(const Folders& folders) {
  for (const auto& entry : fs::directory_iterator(folders.root)) {
    FUZZ_CHECK(entry.path() == folders.program || entry.path() == folders.work,
               Quoted(entry.path().string()));
  }
  FUZZ_CHECK(fs::is_empty(folders.work));
  for (const auto& entry : fs::recursive_directory_iterator(folders.program)) {
    FUZZ_CHECK(entry.path().extension() != ".tmp", Quoted(entry.path().string()));
  }
}

// What a save keeps: the fields, the options, the schedule and the table.
void CheckLoadsBack(const SavedVariant& saved, const std::string& folder) {
  tovrask::AppContext app;
  const tovrask::VariantLoad load = tovrask::CreateSequence(app, folder);
  if (load.error) throw *load.error;
  const SavedVariant& loaded = load.variant;
  for (Field field : tovrask::kAllFields) {
    FUZZ_CHECK(loaded.Text(field) == tovrask::Trimmed(saved.Text(field)),
               Quoted(folder) + ": " + Quoted(saved.Text(field)) + " loads as " +
                   Quoted(loaded.Text(field)));
  }
  FUZZ_CHECK(loaded.terraforming == saved.terraforming);
  FUZZ_CHECK(loaded.autoSave == saved.autoSave);
  FUZZ_CHECK(loaded.schedule == saved.schedule, Quoted(folder));
  FUZZ_CHECK(loaded.table == saved.table, Quoted(folder));
}

// What tovrask-calc --save does with the folder, up to its printing; false
// when the game's own error stopped it.
bool CalculateAndSave(SavedVariant& variant, tovrask::AppContext& app,
                      const tovrask::Environment& env, const std::string& programDir) {
  try {
    tovrask::VariantLoad load = tovrask::CreateSequence(app, programDir);
    if (load.error) throw *load.error;
    variant = std::move(load.variant);
    tovrask::CalculateCommand(variant, app, env);
  } catch (const tovrask::TovraskError&) {
    return false;
  }
  for (const std::string& line : variant.table) {
    FUZZ_CHECK(tovrask::Utf8ToCp1251(tovrask::Cp1251ToUtf8(line)) == line, Quoted(line));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = tovrask::fuzz::SplitParts(data, size, 4);
  const Folders folders;
  PutFile(folders.program / "Tovrask.ini", parts[0]);
  PutFile(folders.program / "COL_CAP.txt", parts[1]);
  PutFile(folders.program / "Result.txt", parts[2]);
  const std::string programDir = folders.program.string() + "/";

  tovrask::Environment env;
  env.now = [] { return "19.12.2026 01:02:03"; };
  env.decimalSeparator = parts[3].find("comma") != std::string::npos ? ',' : '.';
  SavedVariant variant;
  tovrask::AppContext app;
  const bool saved = CalculateAndSave(variant, app, env, programDir);
  CheckFilesStayInside(folders);
  if (!saved) return 0;

  CheckLoadsBack(variant, programDir);
  const bool inVariant = variant.autoSave;
  if (inVariant) CheckLoadsBack(variant, app.variantDir);
  try {
    tovrask::CloseSequence(variant, app, env);
  } catch (const tovrask::TovraskError&) {
    CheckFilesStayInside(folders);
    return 0;
  }
  CheckFilesStayInside(folders);
  CheckLoadsBack(variant, programDir);
  if (inVariant) CheckLoadsBack(variant, app.variantDir);
  return 0;
}
