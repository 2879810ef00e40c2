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
  if (error != std::errc() || end != last || first == last) {
    throw UsageError(name + " wants a whole number, not '" + text + "'");
  }
  return value;
}

CargoKind CargoArgument(const std::string& name, const std::string& text) {
  if (text == "COL" || text == "col") return CargoKind::COL;
  if (text == "CAP" || text == "cap") return CargoKind::CAP;
  throw UsageError(name + " wants COL or CAP, not '" + text + "'");
}

// A value as the schedule's parser reads it.
std::string ValueArgument(const std::string& text) {
  try {
    if (ReadCargoValue(text)) return text;
  } catch (const TovraskError&) {  // beyond double
  }
  throw UsageError("--value wants a cargo value, not '" + text + "'");
}

}  // namespace

bool IsGameForm(FormKind kind) {
  return kind == FormKind::Game || kind == FormKind::GameCsv || kind == FormKind::Manifest ||
         kind == FormKind::Destination || kind == FormKind::Allocate;
}

void PlanOptions::SetKind(FormKind kind) {
  if (kind_) throw UsageError("one form at a time");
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
  } else if (name == "--game") {
    SetKind(FormKind::Game);
  } else if (name == "--game-csv") {
    SetKind(FormKind::GameCsv);
  } else if (name == "--manifest") {
    SetKind(FormKind::Manifest);
  } else if (name == "--solve" || name == "--best-turn" || name == "--destination" ||
             name == "--allocate") {
    SetKind(name == "--solve"         ? FormKind::Solve
            : name == "--best-turn"   ? FormKind::BestTurn
            : name == "--destination" ? FormKind::Destination
                                      : FormKind::Allocate);
    cargo_ = CargoArgument(name, argument());
  } else if (name == "--until" && !until_) {
    until_ = IntegerArgument(name, argument());
  } else if (name == "--turn" && !turn_) {
    turn_ = IntegerArgument(name, argument());
  } else if (name == "--by" && !by_) {
    by_ = IntegerArgument(name, argument());
  } else if (name == "--value" && !value_) {
    value_ = ValueArgument(argument());
  } else if (name == "--step" && !step_) {
    step_ = argument();
  } else {
    return false;
  }
  return true;
}

// The options and the one operand that each game form takes, with the reason
// when they do not fit.
void PlanOptions::CheckGameForm(std::size_t operands) const {
  const bool cargo = kind_ == FormKind::Destination || kind_ == FormKind::Allocate;
  const std::string form = kind_ == FormKind::Game          ? "--game"
                           : kind_ == FormKind::GameCsv     ? "--game-csv"
                           : kind_ == FormKind::Manifest    ? "--manifest"
                           : kind_ == FormKind::Destination ? "--destination"
                                                            : "--allocate";
  if (by_) throw UsageError(form + " takes no --by");
  if (until_ && kind_ == FormKind::Manifest) throw UsageError(form + " takes no --until");
  if (step_ && kind_ != FormKind::Allocate) throw UsageError(form + " takes no --step");
  if (!cargo && (turn_ || value_)) throw UsageError(form + " takes no --turn and no --value");
  if (cargo && !value_) throw UsageError(form + " needs --value V");
  if (cargo && !turn_) throw UsageError(form + " needs --turn T");
  if (operands == 0) throw UsageError("missing operand GAMEDIR");
  if (operands > 1) throw UsageError(form + " takes one game folder GAMEDIR");
}

std::optional<PlanForm> PlanOptions::Form(std::size_t operands) const {
  if (kind_ && IsGameForm(*kind_)) {
    CheckGameForm(operands);
  } else {
    const bool untilFits = kind_ == FormKind::Summary || kind_ == FormKind::Compare;
    const bool solve = kind_ == FormKind::Solve;
    const bool bestTurn = kind_ == FormKind::BestTurn;
    if ((until_ && !untilFits) || turn_.has_value() != solve || by_.has_value() != solve ||
        value_.has_value() != bestTurn || step_) {
      throw UsageError();
    }
    if (!kind_) return std::nullopt;
    if (kind_ == FormKind::Compare ? operands < 2 : operands != 1) throw UsageError();
  }
  PlanForm form;
  form.kind = *kind_;
  form.until = until_;
  form.cargo = cargo_;
  form.turn = turn_.value_or(0);
  form.by = by_.value_or(0);
  form.value = value_.value_or("");
  form.step = step_;
  return form;
}

}  // namespace tovrask::cli
