/*
 * Reads and edits INI text as a plain list of lines, so that comments, blank lines and unknown
 * lines outlive an edit. Nothing is indexed: each lookup classifies the lines again, finds the
 * first section of the name and then the first key within it. IniSettings loads a file once and
 * turns its texts into numbers and flags, falling back to the caller's default. Writes go through
 * IniEditDocument, which loads the file, lets a callback change the document and writes the whole
 * text back atomically, or throws.
 */
#include "storage/ini.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "storage/textfile.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {

namespace {

enum class LineKind { Blank, Comment, Section, Entry, Other };

// Only a to z change, without asking the locale, so bytes above ASCII, such as Cyrillic letters in
// Windows-1251, stay as they are.
char FoldCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Names match without regard to ASCII letter case; other bytes compare as they are.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// Only the space counts as blank here; a line holding just a tab is not a Blank line for KindOf.
std::size_t FirstNonBlank(const std::string& line) {
  return line.find_first_not_of(' ');
}

// The order of the tests decides mixed lines: ";A=1" is a comment and "[A]=1" a section, but
// "[A=1" has no ']' and so is an entry.
LineKind KindOf(const std::string& line) {
  std::size_t first = FirstNonBlank(line);
  if (first == std::string::npos) return LineKind::Blank;
  if (line[first] == ';') return LineKind::Comment;
  if (line[first] == '[' && line.find(']', first) != std::string::npos) return LineKind::Section;
  return line.find('=') != std::string::npos ? LineKind::Entry : LineKind::Other;
}

// The name between '[' and the last ']' of a section line.
std::string SectionName(const std::string& line) {
  // Needs a line that KindOf calls a Section: the ']' then stands after the '[', and the length
  // below cannot wrap around.
  std::size_t open = FirstNonBlank(line);
  std::size_t close = line.rfind(']');
  return Trimmed(line.substr(open + 1, close - open - 1));
}

std::string EntryKey(const std::string& line) {
  // The first '=' divides the line, here and in EntryValue: "A=b=c" has the key "A" and the value
  // "b=c". Both need a line with an '='.
  return Trimmed(line.substr(0, line.find('=')));
}

std::string EntryValue(const std::string& line) {
  return Trimmed(line.substr(line.find('=') + 1));
}

// Line indexes of one section: its header and the first line after its body.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

// The first section of the name wins; a second one with the same name further down is not looked
// at. The span holds plain indexes, so it is out of date once lines are added or removed.
std::optional<SectionSpan> FindSection(const std::vector<std::string>& lines,
                                       const std::string& section) {
  const std::string wanted = Trimmed(section);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (KindOf(lines[i]) != LineKind::Section || !SameName(SectionName(lines[i]), wanted)) {
      continue;
    }
    std::size_t end = i + 1;
    while (end < lines.size() && KindOf(lines[end]) != LineKind::Section) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

// With a repeated key the first line wins, for reading and for writing alike, so Set changes the
// line that Get reads.
std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, SectionSpan span,
                                   const std::string& key) {
  const std::string wanted = Trimmed(key);
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    if (KindOf(lines[i]) == LineKind::Entry && SameName(EntryKey(lines[i]), wanted)) return i;
  }
  return std::nullopt;
}

// A new key goes after the section's last key line, before its trailing blank
// and comment lines.
std::size_t NewKeyPlace(const std::vector<std::string>& lines, SectionSpan span) {
  // Starting right after the header covers a section without keys. For a header at 0, "A=1" at 1,
  // a blank at 2 and a comment at 3 the result is 2.
  std::size_t place = span.header + 1;
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    LineKind kind = KindOf(lines[i]);
    if (kind == LineKind::Entry || kind == LineKind::Other) place = i + 1;
  }
  return place;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits, the whole text, with a value that a 32-bit integer holds.
std::optional<std::int32_t> ParseHex(const std::string& digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
    // Testing after each digit keeps the 64-bit value from overflowing on long input. "7FFFFFFF"
    // passes, while "80000000" is refused rather than read as a negative number.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Decimal digits after an optional sign, the whole text, within the 32-bit range.
std::optional<std::int32_t> ParseDecimal(const std::string& text) {
  std::size_t pos = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  // Refuses the empty text and a lone sign, which also makes text[0] below valid.
  if (pos == text.size()) return std::nullopt;
  const bool negative = text[0] == '-';
  // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" is not.
  // The magnitude is held in 64 bits because 2147483648 does not fit an int32 before it is
  // negated.
  const std::int64_t limit =
      negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
               : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    if (!IsDigit(text[pos])) return std::nullopt;
    magnitude = magnitude * 10 + (text[pos] - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// "$1F" and "0x1F" both give 31. A sign goes with decimal digits only, so "-0x1F" fails at the
// 'x', and a leading zero does not mean octal: "010" is 10.
std::optional<std::int32_t> ParseInteger(const std::string& text) {
  if (!text.empty() && text[0] == '$') return ParseHex(text.substr(1));
  if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHex(text.substr(2));
  }
  return ParseDecimal(text);
}

std::size_t SkipDigits(const std::string& text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// Sign, digits with an optional point (at least one digit), and an optional
// exponent of "E" or "e", a sign and at least one digit; nothing else.
bool IsRealSyntax(const std::string& text) {
  std::size_t pos = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  std::size_t intEnd = SkipDigits(text, pos);
  std::size_t digits = intEnd - pos;
  pos = intEnd;
  if (pos < text.size() && text[pos] == '.') {
    std::size_t fracEnd = SkipDigits(text, pos + 1);
    // Takes off the point itself: for "5." the fraction adds 2 - 1 - 1 = 0 digits to the one
    // before it. "5." and ".5" pass, and a lone "." has no digit and fails.
    digits += fracEnd - pos - 1;
    pos = fracEnd;
  }
  if (digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    std::size_t expEnd = SkipDigits(text, pos);
    if (expEnd == pos) return false;
    pos = expEnd;
  }
  return pos == text.size();
}

// The conversion with the point as the decimal separator, whatever the locale.
std::optional<double> ParseReal(const std::string& text) {
  // strtod_l alone would also take leading blanks, "inf", "nan" and hexadecimal forms, so the
  // syntax is checked first.
  if (!IsRealSyntax(text)) return std::nullopt;
  // Under a process locale with a decimal comma a plain strtod would stop at the point and read
  // "1.5" as 1.
  locale_t cLocale = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  if (cLocale == static_cast<locale_t>(0)) return std::nullopt;
  // strtod_l sets errno on a range error but does not clear it on success, so an old ERANGE must
  // be wiped first.
  errno = 0;
  char* end = nullptr;
  double value = ::strtod_l(text.c_str(), &end, cLocale);
  // ERANGE is also reported for underflow, so the infinite result is what tells an overflow such
  // as "1e999" apart. It is worked out before freelocale, which might change errno.
  const bool overflow = errno == ERANGE && (value == HUGE_VAL || value == -HUGE_VAL);
  const bool usedUp = end == text.c_str() + text.size();
  ::freelocale(cLocale);
  if (overflow || !usedUp) return std::nullopt;
  return value;  // an underflow keeps the nearest value that a double holds
}

// The settings file's current content for a write; a file that exists but
// cannot be read is not overwritten, since its keys would be lost.
IniDocument LoadForWrite(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, bytes)) return IniDocument::Parse(bytes);
  // Only a missing file may start from an empty document; any other failed read throws before
  // something is written.
  if (PathMissing(path)) return IniDocument();
  throw TovraskError(UnableToWriteMessage(path));
}

}  // namespace

bool IniSameName(const std::string& a, const std::string& b) {
  return SameName(a, b);
}

// Two names fold to the same text exactly when IniSameName calls them equal, so the result can
// serve as a key in a set or map.
std::string IniFoldedName(std::string name) {
  for (char& c : name) c = FoldCase(c);
  return name;
}

// No text is refused: lines are kept as split, and their kind is decided when they are looked up.
IniDocument IniDocument::Parse(const std::string& bytes) {
  IniDocument document;
  document.lines_ = SplitLines(bytes);
  return document;
}

std::string IniDocument::Serialize() const {
  return JoinLines(lines_);
}

// An absent section or key gives nullopt, while a key with nothing after its '=' gives an empty
// text, so callers can tell the two apart.
std::optional<std::string> IniDocument::Get(const std::string& section,
                                            const std::string& key) const {
  std::optional<SectionSpan> span = FindSection(lines_, section);
  if (!span) return std::nullopt;
  std::optional<std::size_t> line = FindKey(lines_, *span, key);
  if (!line) return std::nullopt;
  return EntryValue(lines_[*line]);
}

void IniDocument::Set(const std::string& section, const std::string& key,
                      const std::string& value) {
  std::optional<SectionSpan> span = FindSection(lines_, section);
  if (!span) {
    // ReplaceLine overwrites a line that exists, so a placeholder is pushed first. The index of
    // the second line is taken again from the size, since the header may have become several
    // lines.
    lines_.push_back("");
    ReplaceLine(lines_.size() - 1, "[" + section + "]");
    lines_.push_back("");
    ReplaceLine(lines_.size() - 1, key + "=" + value);
    return;
  }
  if (std::optional<std::size_t> line = FindKey(lines_, *span, key)) {
    ReplaceLine(*line, EntryKey(lines_[*line]) + "=" + value);  // the key keeps its spelling
    return;
  }
  // The key goes in at the section's own end, not the file's, where it would fall into whichever
  // section comes last.
  const std::size_t place = NewKeyPlace(lines_, *span);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(place), "");
  ReplaceLine(place, key + "=" + value);
}

// Repeated keys are all returned, in file order; the caller decides which one counts, as
// ReadShipKey does by keeping the first.
std::vector<IniDocument::KeyValue> IniDocument::Entries(const std::string& section) const {
  std::vector<KeyValue> entries;
  const std::optional<SectionSpan> span = FindSection(lines_, section);
  if (!span) return entries;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    if (KindOf(lines_[i]) == LineKind::Entry)
      entries.push_back({EntryKey(lines_[i]), EntryValue(lines_[i])});
  }
  return entries;
}

// Unlike Get and Set this compares the exact spelling and removes every such line of the section:
// erasing "Key" leaves "KEY" in place. The argument is not trimmed, so one with blanks around it
// matches nothing.
void IniDocument::Erase(const std::string& section, const std::string& spelledKey) {
  const std::optional<SectionSpan> span = FindSection(lines_, section);
  if (!span) return;
  const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(span->header + 1);
  const auto end = lines_.begin() + static_cast<std::ptrdiff_t>(span->end);
  // remove_if moves the kept lines forward within the section, and the erase drops the leftover
  // slots up to the section's end, so later sections stay whole.
  lines_.erase(std::remove_if(first, end,
                              [&](const std::string& line) {
                                return KindOf(line) == LineKind::Entry &&
                                       EntryKey(line) == spelledKey;
                              }),
               end);
}

void IniDocument::ReplaceSection(const std::string& section, const std::vector<KeyValue>& entries) {
  const std::optional<SectionSpan> span = FindSection(lines_, section);
  // Without such a section the new one is appended; otherwise it takes the old header's place.
  std::size_t at = lines_.size();
  if (span) {
    at = span->header;
    // Must be found before the erase, which makes the span stale. Comments between the old keys go
    // with them, but blank and comment lines after the last key stay, which keeps the gap before
    // the next section.
    const std::size_t bodyEnd = NewKeyPlace(lines_, *span);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                 lines_.begin() + static_cast<std::ptrdiff_t>(bodyEnd));
  }
  if (entries.empty()) return;
  Lines written{"[" + section + "]"};
  for (const KeyValue& entry : entries) written.push_back(entry.key + "=" + entry.value);
  const Lines split = SplitLines(JoinLines(written));  // a line end inside starts a line
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), split.begin(), split.end());
}

// The line as the file holds it once written: ended by CR LF and read back,
// a line end inside it starts a line of its own.
void IniDocument::ReplaceLine(std::size_t index, const std::string& line) {
  // The usual single line is stored directly. Otherwise the list may grow, and indexes after this
  // one are no longer valid for the caller.
  if (line.find_first_of("\r\n") == std::string::npos) {
    lines_[index] = line;
    return;
  }
  const Lines split = SplitLines(JoinLines({line}));
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), split.begin(), split.end());
}

// The file is read once, here, so later changes to it do not show in this object. Where
// ReadExistingFile gives nothing the document stays empty and the getters return their defaults.
IniSettings::IniSettings(const std::string& path) {
  if (const std::optional<std::string> bytes = ReadExistingFile(path)) {
    document_ = IniDocument::Parse(*bytes);
  }
}

std::string IniSettings::Str(const std::string& section, const std::string& key,
                             const std::string& defaultValue) const {
  // The default stands in only for an absent key; a key with an empty value gives the empty text.
  // The trim applies to the default as well.
  std::string result = document_.Get(section, key).value_or(defaultValue);
  TrimSpaces(result);
  return result;
}

double IniSettings::Float(const std::string& section, const std::string& key,
                          double defaultValue) const {
  // Text that ParseReal refuses, such as "1,5", gives the default without an error.
  return ParseReal(Str(section, key, "")).value_or(defaultValue);
}

std::int32_t IniSettings::Int(const std::string& section, const std::string& key,
                              std::int32_t defaultValue) const {
  return ParseInteger(Str(section, key, "")).value_or(defaultValue);
}

bool IniSettings::Bool(const std::string& section, const std::string& key,
                       bool defaultValue) const {
  // Any integer other than 0 counts as true, so "2" and "$1" do. A word such as "yes" is no
  // integer and gives the default.
  return Int(section, key, defaultValue ? 1 : 0) != 0;
}

// Each call reads and splits the file anew; for several values one IniSettings saves the repeated
// reads and takes them all from the same content.
std::string IniReadStr(const std::string& path, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
  return IniSettings(path).Str(section, key, defaultValue);
}

void IniWriteStr(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
  IniWriteEntries(path, {{section, key, value}});
}

IniEntry IniBoolEntry(const std::string& section, const std::string& key, bool value) {
  return {section, key, value ? "1" : "0"};
}

// The file is written only after `change` returns, so an exception from the callback leaves it
// untouched.
void IniEditDocument(const std::string& path, const std::function<void(IniDocument&)>& change) {
  IniDocument document = LoadForWrite(path);
  change(document);
  if (!WriteFileAtomically(path, document.Serialize())) {
    throw TovraskError(UnableToWriteMessage(path));
  }
}

void IniWriteEntries(const std::string& path, const IniEntries& entries) {
  // Without entries the file is neither read nor created.
  if (entries.empty()) return;
  IniEditDocument(path, [&](IniDocument& document) {
    // All entries share one read and one write, so they reach the file together or not at all.
    // They apply in order: of two for the same key the later value stays.
    for (const IniEntry& entry : entries)
      document.Set(entry.section, entry.key, Trimmed(entry.value));
  });
}

double IniReadFloat(const std::string& path, const std::string& section, const std::string& key,
                    double defaultValue) {
  return IniSettings(path).Float(section, key, defaultValue);
}

std::int32_t IniReadInt(const std::string& path, const std::string& section, const std::string& key,
                        std::int32_t defaultValue) {
  return IniSettings(path).Int(section, key, defaultValue);
}

bool IniReadBool(const std::string& path, const std::string& section, const std::string& key,
                 bool defaultValue) {
  return IniSettings(path).Bool(section, key, defaultValue);
}

void IniWriteBool(const std::string& path, const std::string& section, const std::string& key,
                  bool value) {
  IniWriteEntries(path, {IniBoolEntry(section, key, value)});
}

}  // namespace tovrask
