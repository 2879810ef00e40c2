// The import form of tovrask-calc: --import FILE [--turn T] [--dry-run] GAMEDIR.
//
// Data flow: main.cpp hands the form its game folder (absolute, Windows-1251,
// ending in '/'; it need not exist yet) and the bytes of FILE or of standard
// input; the core's import (storage/planet_import.h) reads the table, plans
// every new variant against the game and, unless it is a dry run, writes them
// and the choices. The two tables (the plan against the table's numbers, and
// the variants written) come back as UTF-8 lines; a fault of the table or a
// failed write as a message for standard error, with status 1.
#pragma once

#include <functional>
#include <string>

#include "cli/plan_forms.h"

namespace tovrask::cli {

// The bytes of FILE ("-": standard input); std::runtime_error (UTF-8) when
// they cannot be read.
std::string ReadImportFile(const std::string& file);

FormOutput RunImportForm(const PlanForm& form, const FormFolder& gameFolder,
                         const std::string& table, char decimalSeparator,
                         const std::function<std::string()>& now);

}  // namespace tovrask::cli
