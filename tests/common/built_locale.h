// Real locales for the tests, built with localedef from the system's locale
// sources into a test's folder (which then serves as LOCPATH), so the tests
// need no installed locale.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrask::testing {

// Builds `source` (e.g. "ru_RU") with `charmap` (e.g. "UTF-8") as
// `folder`/`name`; false when this machine cannot build it.
inline bool BuildLocale(const std::string& folder, const std::string& source,
                        const std::string& charmap, const std::string& name) {
  const std::string command = "localedef -i '" + source + "' -f '" + charmap + "' '" + folder +
                              "/" + name + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) == -1) return false;
  return std::filesystem::exists(folder + "/" + name + "/LC_TIME");
}

// The environment of one locale for times (of the locales in `locPath`), the
// rest in "C", put back afterwards.
class ScopedTimeLocale {
 public:
  ScopedTimeLocale(const std::string& locPath, const char* name) {
    Save("LC_ALL");
    Save("LC_TIME");
    Save("LANG");
    Save("LOCPATH");
    ::unsetenv("LC_ALL");
    ::setenv("LANG", "C", 1);
    ::setenv("LC_TIME", name, 1);
    ::setenv("LOCPATH", locPath.c_str(), 1);
  }
  ScopedTimeLocale(const ScopedTimeLocale&) = delete;
  ScopedTimeLocale& operator=(const ScopedTimeLocale&) = delete;
  ~ScopedTimeLocale() {
    for (const auto& [key, value] : saved_) {
      if (value)
        ::setenv(key.c_str(), value->c_str(), 1);
      else
        ::unsetenv(key.c_str());
    }
  }

 private:
  void Save(const char* key) {
    const char* value = std::getenv(key);
    saved_.emplace_back(key, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tovrask::testing
