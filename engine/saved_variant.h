// What a variant folder holds, as a plain value: the inputs' texts, the two
// options, the cargo schedule, the result table and the date of the last save.
//
// Data flow: the folder's reader and writer (storage/variant_files.h) move a
// SavedVariant to and from the three files; the window fills one from its
// widgets once per command and shows one after a load; the command line, the
// comparison and the game overview read folders straight into it. A run takes
// the request built from it (RequestOf, PlanInputOf) and gives back a
// RunResult (run.h) or a Trajectory (RunSavedVariant). All texts are
// Windows-1251 bytes, exactly as typed or saved.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/request.h"
#include "engine/trajectory.h"
#include "text/lines.h"

namespace tovrask {

// The input fields by meaning, in the order in which a save writes them.
enum class Field { Game, Turn, Planet, PlanetName, Variant, Size, Res, Pop, Col, Ind, Cap };
inline constexpr int kFieldCount = 11;
inline constexpr Field kAllFields[kFieldCount] = {
    Field::Game, Field::Turn, Field::Planet, Field::PlanetName, Field::Variant, Field::Size,
    Field::Res,  Field::Pop,  Field::Col,    Field::Ind,        Field::Cap,
};

// The whole-number fields: the form's spin edits, which hold a 32-bit integer.
bool IsSpinField(Field field);

enum class Option { Terraforming, AutoSave };  // auto-save: into the variant folder

// What a field holds when its key is missing from the settings file.
const char* LoadedDefault(Field field);
// What an emptied field gets when the focus leaves it: the loaded default,
// except that the variant number falls back to 0, not to 1.
const char* TidyDefault(Field field);

// LabelDateCalc shows this, followed by the date and time of the last save.
inline constexpr const char* kDateLabelPrefix = "Date of Calculating=";
// What the date of a variant that was never saved reads.
inline constexpr const char* kNoDate = "...";
// What the schedule holds when its file is missing or has no line.
inline constexpr const char* kDefaultScheduleLines[] = {"ON 0 COL = 0", "ON 0 CAP = 0"};

struct SavedVariant {
  std::array<std::string, kFieldCount> fields;  // by Field
  bool terraforming = false;
  bool autoSave = false;
  Lines schedule;              // "COL_CAP.txt"
  Lines table;                 // "Result.txt"
  std::string date = kNoDate;  // CONST DateOfCalc, without the label's words

  const std::string& Text(Field field) const { return fields[static_cast<int>(field)]; }
  std::string& Text(Field field) { return fields[static_cast<int>(field)]; }
  bool Checked(Option option) const {
    return option == Option::Terraforming ? terraforming : autoSave;
  }
  bool operator==(const SavedVariant&) const = default;
};

// The value every field, option and list has before anything is loaded: the
// loaded defaults and the default schedule.
SavedVariant DefaultVariant();

// The request of the value's texts and terraforming option; `dateTime` stays empty.
CalcRequest RequestOf(const SavedVariant& variant, double maxSizePlanet, char decimalSeparator);
// The request and a copy of the value's schedule.
PlanInput PlanInputOf(const SavedVariant& variant, double maxSizePlanet, char decimalSeparator);

// The number fields in the order in which a run converts them.
inline constexpr Field kNumberFields[] = {Field::Size, Field::Res, Field::Pop,
                                          Field::Col,  Field::Ind, Field::Cap};
// The name a number field's caption gives it: "Size", "Res", "Pop", "COL",
// "IND", "CAP"; empty for the other fields.
const char* NumberFieldName(Field field);
// The first number field whose text a run refuses ("'<text>' is not a valid
// floating point value", "Floating point overflow"), the one its error is
// about; none when every one converts.
std::optional<Field> FaultyNumberField(const SavedVariant& variant, char decimalSeparator);

// The data run of the value (trajectory.h): no text, no window, no disk. Throws
// as the window's run does.
Trajectory RunSavedVariant(const SavedVariant& variant, double maxSizePlanet,
                           char decimalSeparator);

}  // namespace tovrask
