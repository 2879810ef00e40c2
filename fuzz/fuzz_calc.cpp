// The whole path of tovrask-calc --save, in this process: the program folder
// read into a window held in memory, the Calculate command, the saving of the
// variant and the closing sequence, through the same core calls as the command
// line uses.
//
// Input: "Tovrask.ini", then after "@@" lines "COL_CAP.txt", "Result.txt" and
// options: "comma" gives the user's locale the decimal comma.
//
// Properties: nothing but the game's own errors stops the command; no file
// lands outside the program folder, nothing in the working folder, and no
// temporary file stays behind; after a save, the program folder (and, with
// auto-save, the variant folder) loads back into a window that equals the one
// that was saved, and so it does again after the closing sequence.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "storage/session.h"
#include "storage/window_state.h"
#include "text/cp1251.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace {

namespace fs = std::filesystem;
using tovrask::Field;
using tovrask::MemoId;
using tovrask::MemoryWindowState;
using tovrask::Option;
using tovrask::fuzz::Quoted;

constexpr std::array<Field, tovrask::kFieldCount> kFields = {
    Field::Game,     Field::Turn,   Field::Variant,   Field::Planet,
    Field::PlanetName, Field::Size, Field::Res, Field::Pop,
    Field::Col,   Field::Ind,  Field::Cap,
};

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

// The window's state that a save keeps: its fields, options and two memos.
void CheckLoadsBack(MemoryWindowState& saved, const std::string& folder) {
  MemoryWindowState loaded;
  tovrask::AppContext app;
  tovrask::CreateSequence(loaded, app, folder);
  for (Field field : kFields) {
    FUZZ_CHECK(loaded.Text(field) == tovrask::Trimmed(saved.Text(field)),
               Quoted(folder) + ": " + Quoted(saved.Text(field)) + " loads as " +
                   Quoted(loaded.Text(field)));
  }
  FUZZ_CHECK(loaded.Checked(Option::Terraforming) == saved.Checked(Option::Terraforming));
  FUZZ_CHECK(loaded.Checked(Option::AutoSave) == saved.Checked(Option::AutoSave));
  FUZZ_CHECK(loaded.Memo(Memo::Schedule).All() == saved.Memo(Memo::Schedule).All(), Quoted(folder));
  FUZZ_CHECK(loaded.Memo(Memo::Table).All() == saved.Memo(Memo::Table).All(), Quoted(folder));
}

// What tovrask-calc --save does with the folder, up to its printing; false
// when the game's own error stopped it.
bool CalculateAndSave(MemoryWindowState& window, tovrask::AppContext& app,
                      const tovrask::Environment& env, const std::string& programDir) {
  try {
    tovrask::CreateSequence(window, app, programDir);
    tovrask::CalculateTable(window, app, env, tovrask::CalculateHooks{});
    tovrask::SaveCalculation(window, app, env);
  } catch (const tovrask::TovraskError&) {
    return false;
  }
  for (const std::string& line : window.Memo(Memo::Table).All()) {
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
  MemoryWindowState window;
  tovrask::AppContext app;
  const bool saved = CalculateAndSave(window, app, env, programDir);
  CheckFilesStayInside(folders);
  if (!saved) return 0;

  CheckLoadsBack(window, programDir);
  const bool inVariant = window.Checked(Option::AutoSave);
  if (inVariant) CheckLoadsBack(window, app.variantDir);
  try {
    tovrask::CloseSequence(window, app, env);
  } catch (const tovrask::TovraskError&) {
    CheckFilesStayInside(folders);
    return 0;
  }
  CheckFilesStayInside(folders);
  CheckLoadsBack(window, programDir);
  if (inVariant) CheckLoadsBack(window, app.variantDir);
  return 0;
}
