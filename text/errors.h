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
// A folder whose name Windows-1251 cannot hold, named with '?' for what it cannot.
inline std::string FolderNameNotCp1251Message(const std::string& folder) {
  return "The folder's name cannot be held in Windows-1251: " + folder;
}

// The game overview's messages.
inline std::string UntilBeforeGameStartMessage(long long until, long long start) {
  return "The common turn " + std::to_string(until) + " lies before the game's start turn " +
         std::to_string(start);
}
inline std::string ArrivalOutsideGameMessage(long long turn, long long start, long long until) {
  return "The arrival turn " + std::to_string(turn) + " is not one of the game's turns " +
         std::to_string(start + 1) + " to " + std::to_string(until);
}
// N = S: the game has no turn in which a cargo could arrive.
inline std::string ArrivalInGameOfOneTurnMessage(long long turn, long long start) {
  return "The arrival turn " + std::to_string(turn) +
         " is not one of the game's turns: the game ends in its start turn " +
         std::to_string(start);
}
// A cargo's value or step that is not a plain decimal number.
inline std::string NotCargoValueMessage(const std::string& text) {
  return "'" + text + "' is not a value of cargo";
}
inline constexpr const char* kStepNotPositiveMessage = "The step must be greater than 0";
inline std::string NotMultipleOfStepMessage(const std::string& value, const std::string& step) {
  return "The value " + value + " is not a multiple of the step " + step;
}
inline std::string TooManyStepsMessage(long long most) {
  return "The value holds more than " + std::to_string(most) + " steps";
}
// Ships that share out their cargoes together: the product over the ships of
// (steps + 1), the combinations of amounts that a planet reached by all of them
// is tried with, passes the limit.
inline std::string TooManyVectorsMessage(long long most) {
  return "The ships' values in their steps make more than " + std::to_string(most) +
         " combinations of amounts";
}
// A note, not an error: the choice in Game.ini names a variant the planet lacks.
inline std::string MissingChoiceNote(const std::string& planet, const std::string& chosen,
                                     const std::string& used) {
  return "The chosen variant " + chosen + " of " + planet + " holds no saved variant; " + used +
         " is used";
}
// A ship's arrival turn that is not a turn number.
inline std::string NotTurnNumberMessage(const std::string& text) {
  return "'" + text + "' is not a turn number";
}

}  // namespace tovrask
