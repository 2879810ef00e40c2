// The settings file "Tovrask.ini": our own reader and writer of the INI form
// that the Windows program's private-profile functions read and write.
//
// Data flow: each access operation opens the file by its path for one read or
// one write and releases it on every way out; nothing is cached beyond one
// command (IniSettings holds one read for the keys that one command reads). A read parses
// the file's bytes into an IniDocument and looks the key up; a write parses,
// changes the value in place (or adds the key at the end of its section, or the
// section at the end of the file) and writes the whole file back atomically.
// The keys that one command writes into one file in a row travel as IniEntries
// and go into the file with one write (IniWriteEntries), so the file is always
// either as it was before the command or as the command leaves it; the bytes
// are those that writing the keys one by one would give.
// Texts are Windows-1251 bytes, kept as they are; lines end with CR LF.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovrask {

// The lines of one INI file, in their order, as parsed from its bytes.
class IniDocument {
 public:
  static IniDocument Parse(const std::string& bytes);  // CR LF, LF or CR line ends
  std::string Serialize() const;                       // every line ended by CR LF

  // The first key of that name in the first section of that name (names
  // compared without regard to case, blanks around them ignored).
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  // A value that holds a line end becomes the lines that the written file
  // holds, so a document always equals the parse of its own bytes.
  void Set(const std::string& section, const std::string& key, const std::string& value);

  // Every key line of the first section of that name, in its order: the key
  // as spelled and the value, each without the blanks around it.
  struct KeyValue {
    std::string key;
    std::string value;
  };
  std::vector<KeyValue> Entries(const std::string& section) const;
  // Removes the key lines of the first section of that name whose key is
  // spelled exactly `spelledKey`, letter case and all.
  void Erase(const std::string& section, const std::string& spelledKey);
  // The first section of that name holds the key lines `entries`, in their
  // order, and no other key line: its keys and the lines among them replaced
  // in its place (the blank and comment lines after its last key kept), or a
  // new section at the end. No entries: the section is gone, its header too.
  void ReplaceSection(const std::string& section, const std::vector<KeyValue>& entries);

 private:
  void ReplaceLine(std::size_t index, const std::string& line);

  std::vector<std::string> lines_;
};

// The INI's own rule for section and key names: equal without regard to
// ASCII letter case; other bytes compare as they are.
bool IniSameName(const std::string& a, const std::string& b);
// The name with its ASCII letters as capitals: equal for names that IniSameName takes for one.
std::string IniFoldedName(std::string name);

// The keys of one file as one read found them, for a command that reads many:
// each getter gives what the IniRead function of its kind would give for that
// key, defaults and trimming alike, from a single read of the file.
class IniSettings {
 public:
  // A missing file: no keys. One that is there but cannot be read throws
  // "Cannot open file <path>" (or "Cannot open folder <folder>", textfile.h).
  explicit IniSettings(const std::string& path);
  IniSettings() = default;  // no keys

  std::string Str(const std::string& section, const std::string& key,
                  const std::string& defaultValue) const;
  double Float(const std::string& section, const std::string& key, double defaultValue) const;
  std::int32_t Int(const std::string& section, const std::string& key,
                   std::int32_t defaultValue) const;
  bool Bool(const std::string& section, const std::string& key, bool defaultValue) const;

 private:
  IniDocument document_;
};

// Reading: a missing file, section or key, and for numbers and booleans a
// value that does not convert, give the default; a file that is there but
// cannot be read (no permission, a folder, a FIFO, a device, a loop of links)
// is no file of defaults and throws as IniSettings does. A write
// that fails throws TovraskError("Unable to write to <path>") and leaves the file
// as it was; so does a file that exists but cannot be read, since rewriting it
// would lose its other keys.
std::string IniReadStr(const std::string& path, const std::string& section, const std::string& key,
                       const std::string& defaultValue);
void IniWriteStr(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value);
double IniReadFloat(const std::string& path, const std::string& section, const std::string& key,
                    double defaultValue);
std::int32_t IniReadInt(const std::string& path, const std::string& section, const std::string& key,
                        std::int32_t defaultValue);
bool IniReadBool(const std::string& path, const std::string& section, const std::string& key,
                 bool defaultValue);
void IniWriteBool(const std::string& path, const std::string& section, const std::string& key,
                  bool value);

// One key written by IniWriteStr, or by IniWriteBool through IniBoolEntry.
struct IniEntry {
  std::string section;
  std::string key;
  std::string value;
};
using IniEntries = std::vector<IniEntry>;
IniEntry IniBoolEntry(const std::string& section, const std::string& key, bool value);

// The file read once, changed by `change` and written back atomically, with
// the errors of IniWriteStr: what one write of several keys is built on.
void IniEditDocument(const std::string& path, const std::function<void(IniDocument&)>& change);

// The keys in their order, each as IniWriteStr writes it, with one read and one
// atomic write of the file; no entries, no write. A failure throws the error
// that the first key's IniWriteStr would throw, and leaves the file as it was.
void IniWriteEntries(const std::string& path, const IniEntries& entries);

}  // namespace tovrask
