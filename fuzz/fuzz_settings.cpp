// The settings file: its document, its readers of every kind and its writers.
//
// Input: the bytes of "Tovrask.ini", then after "@@" lines a section, a key and
// a value to write (an empty or unusable name stands for one of the program's
// own; line ends leave the value, since a value is one line).
//
// Properties: a document written back and parsed again is the same document;
// the file readers give what the document holds, trimmed; a real reads as the
// number fields read the same text (within the one rounding in which their
// extended-precision path differs), an integer as an independent reader reads
// it, a boolean as its integer; a write of one key leaves the file as the
// document with that one change, reads back trimmed and changes no other key;
// writing back a value just read changes no key; a boolean reads back as written.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/numbers.h"
#include "fuzz/fuzz_support.h"
#include "storage/ini.h"
#include "storage/textfile.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace {

using tovrask::IniDocument;
using tovrask::Trimmed;
using tovrask::fuzz::Quoted;

struct Name {
  std::string section;
  std::string key;
};

// The keys that the program itself reads and writes.
const Name kProgramKeys[] = {
    {"COMMON", "MaxSizePlanet"},
    {"COMMON", "QuitFromPrg"},
    {"VERSION", "NamePrg"},
    {"VERSION", "Version"},
    {"VERSION", "CopyRight"},
    {"VERSION", "e-mail"},
    {"VERSION", "http"},
    {"CONST", "GAME"},
    {"CONST", "TURN"},
    {"CONST", "PLANET"},
    {"CONST", "PLANET_NAME"},
    {"CONST", "VARIANT"},
    {"CONST", "SIZE"},
    {"CONST", "RES"},
    {"CONST", "POP"},
    {"CONST", "COL"},
    {"CONST", "IND"},
    {"CONST", "CAP"},
    {"CONST", "DateOfCalc"},
    {"CONDITIONS", "YesTerraforming"},
    {"CONDITIONS", "YesSaveInfoInSubDir"},
};
constexpr std::size_t kProgramKeyCount = sizeof kProgramKeys / sizeof kProgramKeys[0];

std::string FoldedName(const std::string& name) {
  std::string folded = Trimmed(name);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

bool SameName(const Name& a, const Name& b) {
  return FoldedName(a.section) == FoldedName(b.section) && FoldedName(a.key) == FoldedName(b.key);
}

// Every section and key name that the file's lines spell, and the program's.
std::vector<Name> NamesToRead(const std::string& bytes) {
  std::vector<Name> names(std::begin(kProgramKeys), std::end(kProgramKeys));
  std::string section;
  for (const std::string& line : tovrask::SplitLines(bytes)) {
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == ';') continue;
    if (text[0] == '[' && text.find(']') != std::string::npos) {
      section = text.substr(1, text.rfind(']') - 1);
    } else if (text.find('=') != std::string::npos) {
      names.push_back({section, text.substr(0, text.find('='))});
    }
  }
  if (names.size() > 40) names.resize(40);
  return names;
}

// A key name the program could write: no '=', no line end, and not a section
// or a comment line of its own.
bool UsableKey(const std::string& key) {
  const std::string text = Trimmed(key);
  return !text.empty() && text[0] != '[' && text[0] != ';' &&
         key.find_first_of("=\r\n") == std::string::npos;
}

Name NameToWrite(const std::string& section, const std::string& key, std::size_t pick) {
  Name name = kProgramKeys[pick % kProgramKeyCount];
  if (!section.empty() && section.find_first_of("\r\n") == std::string::npos) {
    name.section = section;
  }
  if (UsableKey(key)) name.key = key;
  return name;
}

std::string OneLine(const std::string& value) {
  std::string line;
  for (char c : value) {
    if (c != '\r' && c != '\n') line += c;
  }
  return line;
}

void PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) tovrask::fuzz::Fail("cannot write the input file", path);
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  FUZZ_CHECK(tovrask::ReadWholeFile(path, bytes), path);
  return bytes;
}

// An integer as the settings file spells it, read by other means than the file's reader.
std::optional<std::int32_t> ReferenceInteger(const std::string& text) {
  std::string digits = text;
  int base = 10;
  bool negative = false;
  if (text.starts_with('$')) {
    digits = text.substr(1), base = 16;
  } else if (text.size() >= 3 && (text.starts_with("0x") || text.starts_with("0X"))) {
    digits = text.substr(2), base = 16;
  } else if (text.starts_with('-') || text.starts_with('+')) {
    digits = text.substr(1), negative = text[0] == '-';
  }
  std::uint64_t magnitude = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, magnitude, base);
  if (digits.empty() || stop != end || error != std::errc()) return std::nullopt;
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(std::min<std::uint64_t>(magnitude, 1ULL << 40))
               : static_cast<std::int64_t>(std::min<std::uint64_t>(magnitude, 1ULL << 40));
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// The same text read as a number field with the full stop: nothing when it is no number.
std::optional<double> AsField(const std::string& text, bool& overflow) {
  overflow = false;
  try {
    return tovrask::FieldToDouble(text, '.');
  } catch (const tovrask::TovraskError& error) {
    overflow = std::string(error.what()) == tovrask::kFloatOverflowMessage;
    return std::nullopt;
  }
}

void CheckReals(const std::string& path, const Name& name, const std::string& text) {
  const double a = tovrask::IniReadFloat(path, name.section, name.key, 1.5);
  const double b = tovrask::IniReadFloat(path, name.section, name.key, -2.5);
  const std::optional<double> read = a == b ? std::optional<double>(a) : std::nullopt;
  bool overflow = false;
  const std::optional<double> field = AsField(text, overflow);
  const std::string detail = Quoted(text);
  if (!field) {
    FUZZ_CHECK(!read, detail);
    return;
  }
  FUZZ_CHECK(std::isfinite(*field), detail);
  if (!read) {  // only the largest numbers may overflow in one reader alone
    FUZZ_CHECK(std::fabs(*field) == std::numeric_limits<double>::max(), detail);
    return;
  }
  const double up = std::nextafter(*field, HUGE_VAL);
  const double down = std::nextafter(*field, -HUGE_VAL);
  FUZZ_CHECK(*read == *field || *read == up || *read == down, detail);
}

void CheckIntegers(const std::string& path, const Name& name, const std::string& text) {
  const std::int32_t a = tovrask::IniReadInt(path, name.section, name.key, 0);
  const std::int32_t b = tovrask::IniReadInt(path, name.section, name.key, 1);
  const std::optional<std::int32_t> reference = ReferenceInteger(text);
  FUZZ_CHECK((a == b) == reference.has_value(), Quoted(text));
  if (reference) FUZZ_CHECK(a == *reference, Quoted(text));
  const bool asFalse = tovrask::IniReadBool(path, name.section, name.key, false);
  const bool asTrue = tovrask::IniReadBool(path, name.section, name.key, true);
  FUZZ_CHECK(asFalse == (reference ? *reference != 0 : false), Quoted(text));
  FUZZ_CHECK(asTrue == (reference ? *reference != 0 : true), Quoted(text));
}

constexpr const char* kDefault = " \x01missing ";

// What each name reads in the file, and checks of the readers on the way.
std::vector<std::string> ReadAll(const std::string& path, const std::vector<Name>& names,
                                 bool checkKinds) {
  const IniDocument document = IniDocument::Parse(FileBytes(path));
  std::vector<std::string> values;
  for (const Name& name : names) {
    const std::string value = tovrask::IniReadStr(path, name.section, name.key, kDefault);
    const std::optional<std::string> held = document.Get(name.section, name.key);
    FUZZ_CHECK(value == Trimmed(held.value_or(kDefault)), name.section + "/" + name.key);
    if (checkKinds) {
      const std::string text = held ? Trimmed(*held) : std::string();
      CheckReals(path, name, text);
      CheckIntegers(path, name, text);
    }
    values.push_back(value);
  }
  return values;
}

void CheckOthersUnchanged(const std::vector<Name>& names, const std::vector<std::string>& before,
                          const std::vector<std::string>& after, const Name& written) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameName(names[i], written)) continue;
    FUZZ_CHECK(after[i] == before[i], names[i].section + "/" + names[i].key + ": " +
                                          Quoted(before[i]) + " became " + Quoted(after[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = tovrask::fuzz::SplitParts(data, size, 4);
  const std::string& bytes = parts[0];

  const IniDocument document = IniDocument::Parse(bytes);
  const std::string serialized = document.Serialize();
  FUZZ_CHECK(IniDocument::Parse(serialized).Serialize() == serialized);

  const std::string path = tovrask::fuzz::PrivateFolder() + "/Tovrask.ini";
  PutFile(path, bytes);
  std::vector<Name> names = NamesToRead(bytes);
  const Name written = NameToWrite(parts[1], parts[2], size);
  names.push_back(written);
  const std::vector<std::string> before = ReadAll(path, names, true);

  const std::string value = OneLine(parts[3]);
  tovrask::IniWriteStr(path, written.section, written.key, value);
  IniDocument expected = IniDocument::Parse(bytes);
  expected.Set(written.section, written.key, Trimmed(value));
  FUZZ_CHECK(FileBytes(path) == expected.Serialize());
  const std::vector<std::string> after = ReadAll(path, names, false);
  FUZZ_CHECK(after.back() == Trimmed(value), Quoted(after.back()));
  CheckOthersUnchanged(names, before, after, written);

  const Name& other = names[size % names.size()];
  tovrask::IniWriteStr(path, other.section, other.key,
                       tovrask::IniReadStr(path, other.section, other.key, ""));
  const std::vector<std::string> rewritten = ReadAll(path, names, false);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool wasMissing = after[i] == Trimmed(kDefault) && SameName(names[i], other);
    FUZZ_CHECK(rewritten[i] == after[i] || wasMissing, names[i].section + "/" + names[i].key);
  }

  const bool flag = (size & 2) != 0;
  tovrask::IniWriteBool(path, written.section, written.key, flag);
  FUZZ_CHECK(tovrask::IniReadBool(path, written.section, written.key, !flag) == flag);
  return 0;
}
