// The options of the planner's forms of tovrask-calc, read while main.cpp
// walks the arguments.
//
// Data flow: main.cpp hands every option it does not know itself to
// PlanOptions::Read, with a way to fetch the option's argument; at the end
// Form checks that the options fit together and the number of folders, and
// gives the PlanForm that plan_forms.h runs. Wrong usage throws UsageError,
// which says what is wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "cli/plan_forms.h"

namespace tovrask::cli {

// Wrong usage: the program prints what is wrong, then its short usage, and
// exits with 2.
class UsageError : public std::exception {
 public:
  explicit UsageError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// The quoted option or argument in a usage message: '--until'.
std::string Quoted(const std::string& text);

// The option that names the form: "--csv", "--solve", ...
const char* FormOption(FormKind kind);

class PlanOptions {
 public:
  // Whether `name` is an option of the planner's forms; `argument` fetches the
  // argument of an option that takes one.
  bool Read(const std::string& name, const std::function<std::string()>& argument);

  // The form named, none for the table; with `operands` folders.
  std::optional<PlanForm> Form(std::size_t operands) const;

 private:
  void SetKind(FormKind kind);
  void RequireFits() const;
  void RequireOperands(std::size_t operands) const;

  std::optional<FormKind> kind_;
  std::optional<std::int32_t> until_, turn_, by_;
  std::optional<std::string> value_, step_, file_;
  bool dryRun_ = false;
  CargoKind cargo_ = CargoKind::COL;
};

}  // namespace tovrask::cli
