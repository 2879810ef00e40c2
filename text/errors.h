// The errors that stop a command. Each carries the exact message that the
// window shows in its error box (in Windows-1251 bytes, since a message may hold
// a field's text or a path). The core throws them; the window catches them once,
// at its handler boundary, and the command line prints them.
#pragma once

#include <stdexcept>
#include <string>

namespace tovrask {

class TovraskError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline std::string InvalidFloatMessage(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}
inline constexpr const char* kFloatOverflowMessage = "Floating point overflow";
inline std::string UnableToWriteMessage(const std::string& path) {
  return "Unable to write to " + path;
}
inline std::string CannotCreateFileMessage(const std::string& path) {
  return "Cannot create file " + path;
}
inline std::string CannotOpenFileMessage(const std::string& path) {
  return "Cannot open file " + path;
}
inline std::string CannotOpenFolderMessage(const std::string& folder) {
  return "Cannot open folder " + folder;
}
inline std::string NoSavedVariantMessage(const std::string& folder) {
  return "No saved variant in " + folder;
}

}  // namespace tovrask
