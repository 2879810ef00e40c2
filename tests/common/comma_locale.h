// A locale whose decimal separator is the comma, as a Russian player's is. It
// is built with localedef into a test's folder (only its LC_NUMERIC part, named
// "xx_XX"), so the tests need no installed locale.
#pragma once

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace tovrask::testing {

inline constexpr const char* kCommaLocaleName = "xx_XX";

// Why a test that needs the comma locale fails on a machine that cannot build it.
inline constexpr const char* kCommaLocaleMissing =
    "localedef could not build a locale with a decimal comma: the locale sources of the "
    "locales package are missing (scripts/install-deps.sh installs them)";

// Builds the locale below `folder` (which then serves as LOCPATH); false when
// this machine cannot build it. localedef -c exits with 1 also when it wrote the
// locale (it warns of the categories left out), so the written file decides.
inline bool BuildCommaLocale(const std::string& folder) {
  const std::string source = folder + "/comma-numeric";
  std::ofstream(source, std::ios::binary)
      << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\n"
         "END LC_NUMERIC\n";
  // -c: write the locale although its other categories are left out.
  const std::string command = "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" + folder +
                              "/" + kCommaLocaleName + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) == -1) return false;
  return std::ifstream(folder + "/" + kCommaLocaleName + "/LC_NUMERIC").good();
}

// The process's numeric locale set to the comma locale while the object lives,
// as the window's toolkit sets the process locale from the user's settings.
class ScopedCommaNumeric {
 public:
  explicit ScopedCommaNumeric(const std::string& folder)
      : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    if (const char* old = std::getenv("LOCPATH")) previousLocPath_ = old;
    if (!BuildCommaLocale(folder)) return;
    ::setenv("LOCPATH", folder.c_str(), 1);
    active_ = std::setlocale(LC_NUMERIC, kCommaLocaleName) != nullptr &&
              std::string(std::localeconv()->decimal_point) == ",";
  }
  ~ScopedCommaNumeric() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    if (previousLocPath_) {
      ::setenv("LOCPATH", previousLocPath_->c_str(), 1);
    } else {
      ::unsetenv("LOCPATH");
    }
  }
  ScopedCommaNumeric(const ScopedCommaNumeric&) = delete;
  ScopedCommaNumeric& operator=(const ScopedCommaNumeric&) = delete;
  bool active() const { return active_; }

 private:
  std::string previous_;
  std::optional<std::string> previousLocPath_;
  bool active_ = false;
};

}  // namespace tovrask::testing
