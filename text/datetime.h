// The date and time as the program writes them: the calculation's "Date : "
// line, the settings' DateOfCalc and QuitFromPrg and the date label.
//
// Data flow: the caller takes the moment (the window its local time, the
// command line its local time or SOURCE_DATE_EPOCH in UTC) and this one
// routine writes it: the user's short date, a blank and the user's long time,
// as the user's locale for dates and times has them, with no time zone name,
// in Windows-1251 like every text of the core.
#pragma once

#include <ctime>
#include <string>

namespace tovrask {

// `moment` in the locale the environment names for times (LC_ALL, LC_TIME,
// LANG); in the "C" locale's forms when that locale is unknown or its text
// holds a character that Windows-1251 cannot hold.
std::string DateTimeText(const std::tm& moment);

}  // namespace tovrask
