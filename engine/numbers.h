// Number texts of the window and the schedule, converted the way the game's
// calculator always has: in extended precision, then stored as double.
//
// Data flow: the window and the command line take the separator of the number
// fields from UserDecimalSeparator; the calculation run converts the six
// number fields with FieldToDouble; the schedule parser converts a line's turn number with
// ParseTurnNumber and its value with ParseCargoValue; the settings file has its
// own real and integer readers in the storage layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovrask {

// A number field of the window: blanks around the number allowed, an optional
// sign, digits with at most one decimal separator (the user's locale's), an
// optional exponent E or e with optional sign and digits. No locale beyond the
// separator, no "inf", "nan" or hexadecimal floats.
// Throws TovraskError("'<text>' is not a valid floating point value") for a text
// that is no number in that form (also beyond the extended range), and
// TovraskError("Floating point overflow") for a valid number beyond double.
double FieldToDouble(const std::string& text, char decimalSeparator);

// The user's decimal separator for the number fields, the one rule of the
// window and the command line: the decimal point of the numeric locale that
// the environment names (LC_ALL, LC_NUMERIC, LANG) as the C library reads it;
// '.' when that locale is not installed. Changes no locale of the process.
char UserDecimalSeparator();

// The turn number of a schedule order: [+|-]decimal digits (32-bit range), or
// $, X or 0X followed by hexadecimal digits, read as 32-bit two's complement.
std::optional<std::int32_t> ParseTurnNumber(const std::string& word);

// The value of a schedule order: [+|-] digits with at most one full stop, then
// optionally E, an optional sign and exponent digits. Nothing when the word has
// another form; throws TovraskError("Floating point overflow") for a valid
// number beyond double.
std::optional<double> ParseCargoValue(const std::string& word);

}  // namespace tovrask
