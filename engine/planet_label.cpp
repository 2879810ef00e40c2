// The planets' order and their labels.
#include "engine/planet_label.h"

#include <cstddef>

#include "engine/saved_variant.h"

namespace tovrask {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A numbered planet folder: "#" followed by digits only.
bool IsNumberedFolder(const std::string& name) {
  if (name.size() < 2 || name[0] != '#') return false;
  for (std::size_t k = 1; k < name.size(); ++k) {
    if (!IsDigit(name[k])) return false;
  }
  return true;
}

// The run of digits from `at`, without its leading zeros; `at` moves past it.
std::string DigitRun(const std::string& text, std::size_t& at) {
  std::size_t begin = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  while (begin + 1 < at && text[begin] == '0') ++begin;
  return text.substr(begin, at - begin);
}

// -1, 0 or 1: the names with their digit runs compared as numbers, every other
// byte by its code.
int CompareNumbersAsNumbers(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string x = DigitRun(a, i), y = DigitRun(b, j);
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int order = x.compare(y); order != 0) return order < 0 ? -1 : 1;
      continue;
    }
    const auto x = static_cast<unsigned char>(a[i++]), y = static_cast<unsigned char>(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

bool PlanetFolderBefore(const std::string& a, const std::string& b) {
  const bool numberedA = IsNumberedFolder(a), numberedB = IsNumberedFolder(b);
  if (numberedA != numberedB) return numberedA;
  if (const int order = CompareNumbersAsNumbers(a, b); order != 0) return order < 0;
  return a < b;
}

std::string PlanetLabel(const std::string& folder, const std::string& name) {
  if (name.empty() || name == LoadedDefault(Field::PlanetName) || name == folder) return folder;
  return folder + " " + name;
}

}  // namespace tovrask
