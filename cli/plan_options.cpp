// The options of the planner's forms and their arguments.
#include "cli/plan_options.h"

#include <charconv>
#include <system_error>

#include "engine/goal_seek.h"
#include "text/errors.h"

namespace tovrask::cli {
namespace {

// A whole decimal integer with an optional sign, in the 32-bit range.
std::int32_t IntegerArgument(const std::string& text) {
  std::int32_t value = 0;
  const char* first = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) throw UsageError();
  return value;
}

CargoKind CargoArgument(const std::string& text) {
  if (text == "COL" || text == "col") return CargoKind::COL;
  if (text == "CAP" || text == "cap") return CargoKind::CAP;
  throw UsageError();
}

// A value as the schedule's parser reads it.
std::string ValueArgument(const std::string& text) {
  try {
    if (ReadCargoValue(text)) return text;
  } catch (const TovraskError&) {  // beyond double
  }
  throw UsageError();
}

}  // namespace

void PlanOptions::SetKind(FormKind kind) {
  if (kind_) throw UsageError();  // one form at a time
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
  } else if (name == "--solve") {
    SetKind(FormKind::Solve);
    cargo_ = CargoArgument(argument());
  } else if (name == "--best-turn") {
    SetKind(FormKind::BestTurn);
    cargo_ = CargoArgument(argument());
  } else if (name == "--until" && !until_) {
    until_ = IntegerArgument(argument());
  } else if (name == "--turn" && !turn_) {
    turn_ = IntegerArgument(argument());
  } else if (name == "--by" && !by_) {
    by_ = IntegerArgument(argument());
  } else if (name == "--value" && !value_) {
    value_ = ValueArgument(argument());
  } else {
    return false;
  }
  return true;
}

std::optional<PlanForm> PlanOptions::Form(std::size_t operands) const {
  const bool untilFits = kind_ == FormKind::Summary || kind_ == FormKind::Compare;
  const bool solve = kind_ == FormKind::Solve;
  const bool bestTurn = kind_ == FormKind::BestTurn;
  if ((until_ && !untilFits) || turn_.has_value() != solve || by_.has_value() != solve ||
      value_.has_value() != bestTurn) {
    throw UsageError();
  }
  if (!kind_) return std::nullopt;
  if (kind_ == FormKind::Compare ? operands < 2 : operands != 1) throw UsageError();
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
