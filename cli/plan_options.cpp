// The options of the planner's forms and their arguments.
#include "cli/plan_options.h"

#include <charconv>
#include <system_error>

#include "engine/goal_seek.h"
#include "text/errors.h"

namespace tovrask::cli {
namespace {

// A whole decimal integer with an optional sign, in the 32-bit range.
std::int32_t IntegerArgument(const std::string& name, const std::string& text) {
  std::int32_t value = 0;
  const char* first = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range && end == last) {
    throw UsageError(Quoted(name) + " needs a whole number from -2147483648 to 2147483647, not " +
                     Quoted(text));
  }
  if (error != std::errc() || end != last || first == last) {
    throw UsageError(Quoted(name) + " needs a whole number, not " + Quoted(text));
  }
  return value;
}

CargoKind CargoArgument(const std::string& name, const std::string& text) {
  if (text == "COL" || text == "col") return CargoKind::COL;
  if (text == "CAP" || text == "cap") return CargoKind::CAP;
  throw UsageError(Quoted(name) + " needs COL or CAP, not " + Quoted(text));
}

// A value as the schedule's parser reads it.
std::string ValueArgument(const std::string& name, const std::string& text) {
  try {
    if (ReadCargoValue(text)) return text;
  } catch (const TovraskError&) {
    throw UsageError(Quoted(name) + " needs a number that a double can hold, not " + Quoted(text));
  }
  throw UsageError(Quoted(name) + " needs a number as the schedule writes it, not " + Quoted(text));
}

template <typename T>
void SetOnce(std::optional<T>& option, const std::string& name, T value) {
  if (option) throw UsageError(Quoted(name) + " is given twice");
  option = std::move(value);
}

// An option that the form named does not take is refused.
void RequireWith(bool given, bool wanted, const std::string& name, const std::string& forms) {
  if (given && !wanted) throw UsageError(Quoted(name) + " goes only with " + forms);
}

}  // namespace

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

const char* FormOption(FormKind kind) {
  switch (kind) {
    case FormKind::Csv:
      return "--csv";
    case FormKind::Json:
      return "--json";
    case FormKind::Summary:
      return "--summary";
    case FormKind::Solve:
      return "--solve";
    case FormKind::BestTurn:
      return "--best-turn";
    case FormKind::Compare:
      return "--compare";
  }
  return "";
}

void PlanOptions::SetKind(FormKind kind) {
  const std::string name = FormOption(kind);
  if (kind_ == kind) throw UsageError(Quoted(name) + " is given twice");
  if (kind_) throw UsageError(Quoted(name) + " cannot be used with " + Quoted(FormOption(*kind_)));
  kind_ = kind;
}

bool PlanOptions::Read(const std::string& name, const std::function<std::string()>& argument) {
  if (name == "--csv") {
    SetKind(FormKind::Csv);
  } else if (name == "--json") {
    SetKind(FormKind::Json);
  } else if (name == "--summary") {
    SetKind(FormKind::Summary);
  } else if (name == "--compare") {
    SetKind(FormKind::Compare);
  } else if (name == "--solve" || name == "--best-turn") {
    SetKind(name == "--solve" ? FormKind::Solve : FormKind::BestTurn);
    cargo_ = CargoArgument(name, argument());
  } else if (name == "--until") {
    SetOnce(until_, name, IntegerArgument(name, argument()));
  } else if (name == "--turn") {
    SetOnce(turn_, name, IntegerArgument(name, argument()));
  } else if (name == "--by") {
    SetOnce(by_, name, IntegerArgument(name, argument()));
  } else if (name == "--value") {
    SetOnce(value_, name, ValueArgument(name, argument()));
  } else {
    return false;
  }
  return true;
}

void PlanOptions::RequireFits() const {
  const bool untilFits = kind_ == FormKind::Csv || kind_ == FormKind::Json ||
                         kind_ == FormKind::Summary || kind_ == FormKind::Compare;
  const bool solve = kind_ == FormKind::Solve;
  const bool bestTurn = kind_ == FormKind::BestTurn;
  RequireWith(until_.has_value(), untilFits, "--until", "--csv, --json, --summary or --compare");
  RequireWith(turn_.has_value(), solve, "--turn", "--solve");
  RequireWith(by_.has_value(), solve, "--by", "--solve");
  RequireWith(value_.has_value(), bestTurn, "--value", "--best-turn");
  if (solve && !turn_) throw UsageError("'--solve' needs '--turn T'");
  if (solve && !by_) throw UsageError("'--solve' needs '--by N'");
  if (bestTurn && !value_) throw UsageError("'--best-turn' needs '--value V'");
}

std::optional<PlanForm> PlanOptions::Form(std::size_t operands) const {
  RequireFits();
  if (!kind_) return std::nullopt;
  if (kind_ == FormKind::Compare && operands < 2) {
    throw UsageError("'--compare' needs two folders or more, not " + std::to_string(operands));
  }
  if (kind_ != FormKind::Compare && operands != 1) {
    throw UsageError(Quoted(FormOption(*kind_)) + " needs one folder, not " +
                     std::to_string(operands));
  }
  PlanForm form;
  form.kind = *kind_;
  form.until = until_;
  form.cargo = cargo_;
  form.turn = turn_.value_or(0);
  form.by = by_.value_or(0);
  form.value = value_.value_or("");
  return form;
}

}  // namespace tovrask::cli
