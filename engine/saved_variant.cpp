// The saved variant's defaults, and its request and data run.
#include "engine/saved_variant.h"

#include "engine/numbers.h"
#include "text/errors.h"

namespace tovrask {
namespace {

// The loaded default of every field, by Field.
constexpr const char* kLoadedDefaults[kFieldCount] = {
    "EmptyGame",  // Game
    "0",          // Turn
    "0",          // Planet
    "None",       // PlanetName
    "1",          // Variant
    "1000",       // Size
    "10",         // Res
    "0",          // Pop
    "0",          // Col
    "0",          // Ind
    "0",          // Cap
};

}  // namespace

const char* NumberFieldName(Field field) {
  switch (field) {
    case Field::Size:
      return "Size";
    case Field::Res:
      return "Res";
    case Field::Pop:
      return "Pop";
    case Field::Col:
      return "COL";
    case Field::Ind:
      return "IND";
    case Field::Cap:
      return "CAP";
    // Fields outside kNumberFields get an empty text rather than null, so the result can be used
    // as a string without a check.
    default:
      return "";
  }
}

// Tries the conversion on each field in kNumberFields order and drops the values. With both Res
// and Cap faulty it returns Res, the one a run would stop at. Exceptions other than TovraskError
// pass through to the caller.
std::optional<Field> FaultyNumberField(const SavedVariant& variant, char decimalSeparator) {
  for (Field field : kNumberFields) {
    try {
      FieldToDouble(variant.Text(field), decimalSeparator);
    } catch (const TovraskError&) {
      return field;
    }
  }
  return std::nullopt;
}

bool IsSpinField(Field field) {
  return field == Field::Turn || field == Field::Planet || field == Field::Variant;
}

const char* LoadedDefault(Field field) {
  // The enum's value is the index, so the table must keep Field's order and gain an entry whenever
  // Field does; nothing checks the range.
  return kLoadedDefaults[static_cast<int>(field)];
}

const char* TidyDefault(Field field) {
  return field == Field::Variant ? "0" : LoadedDefault(field);
}

SavedVariant DefaultVariant() {
  SavedVariant variant;
  // Members not set here keep their initial values: both options off, an empty table and kNoDate
  // as the date.
  for (Field field : kAllFields) variant.Text(field) = LoadedDefault(field);
  variant.schedule.assign(std::begin(kDefaultScheduleLines), std::end(kDefaultScheduleLines));
  return variant;
}

// Copies the texts unchecked; a faulty number shows up when the run converts it. A caller that
// prints the table fills in dateTime itself, or the date line holds the bare label.
CalcRequest RequestOf(const SavedVariant& variant, double maxSizePlanet, char decimalSeparator) {
  CalcRequest request;
  request.game = variant.Text(Field::Game);
  request.planet = variant.Text(Field::Planet);
  request.name = variant.Text(Field::PlanetName);
  request.variant = variant.Text(Field::Variant);
  request.turn = variant.Text(Field::Turn);
  request.size = variant.Text(Field::Size);
  request.res = variant.Text(Field::Res);
  request.pop = variant.Text(Field::Pop);
  request.col = variant.Text(Field::Col);
  request.ind = variant.Text(Field::Ind);
  request.cap = variant.Text(Field::Cap);
  request.terraforming = variant.terraforming;
  request.maxSizePlanet = maxSizePlanet;
  request.decimalSeparator = decimalSeparator;
  return request;
}

PlanInput PlanInputOf(const SavedVariant& variant, double maxSizePlanet, char decimalSeparator) {
  // The schedule is copied, so marks made during a run do not reach the variant.
  return {RequestOf(variant, maxSizePlanet, decimalSeparator), variant.schedule};
}

Trajectory RunSavedVariant(const SavedVariant& variant, double maxSizePlanet,
                           char decimalSeparator) {
  return RunTrajectory(PlanInputOf(variant, maxSizePlanet, decimalSeparator));
}

}  // namespace tovrask
