// The options of the planner's forms and their arguments.
#include "cli/plan_options.h"

#include <charconv>
#include <initializer_list>
#include <system_error>

#include "engine/goal_seek.h"
#include "text/errors.h"

namespace tovrask::cli {
namespace {

// A whole decimal integer with an optional sign, in the 32-bit range.
std::int32_t IntegerArgument(const std::string& name, const std::string& text) {
  std::int32_t value = 0;
  // std::from_chars takes a minus but no plus, so a leading '+' is stepped over: "+5" is read from
  // "5". A lone "+" is not skipped, so it fails as no number.
  const char* first = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // On overflow from_chars still moves `end` past all the digits. So 2147483648 gets the message
  // with the range, while 2147483648x, where `end` stops before the x, falls through to the
  // general one.
  if (error == std::errc::result_out_of_range && end == last) {
    throw UsageError(Quoted(name) + " needs a whole number from -2147483648 to 2147483647, not " +
                     Quoted(text));
  }
  // `end != last` catches trailing text such as "12x", which from_chars reads as 12 without an
  // error. Empty text is refused here too.
  if (error != std::errc() || end != last || first == last) {
    throw UsageError(Quoted(name) + " needs a whole number, not " + Quoted(text));
  }
  return value;
}

// Two spellings of each kind are taken, all capitals or all small letters; "Col" is refused.
CargoKind CargoArgument(const std::string& name, const std::string& text) {
  if (text == "COL" || text == "col") return CargoKind::COL;
  if (text == "CAP" || text == "cap") return CargoKind::CAP;
  throw UsageError(Quoted(name) + " needs COL or CAP, not " + Quoted(text));
}

// A value as the schedule's parser reads it.
std::string ValueArgument(const std::string& name, const std::string& text) {
  // The number is read only to check it. The text itself is returned, so the form gets the value
  // as typed and not a reformatted double.
  try {
    if (ReadCargoValue(text)) return text;
  } catch (const TovraskError&) {
    throw UsageError(Quoted(name) + " needs a number that a double can hold, not " + Quoted(text));
  }
  throw UsageError(Quoted(name) + " needs a number as the schedule writes it, not " + Quoted(text));
}

// The argument is read and checked before this call, so in "--until 5 --until x" the bad "x" is
// reported, not the repetition.
template <typename T>
void SetOnce(std::optional<T>& option, const std::string& name, T value) {
  if (option) throw UsageError(Quoted(name) + " is given twice");
  option = std::move(value);
}

// An empty `kind` equals none of `kinds`, so the answer is false when no form was named.
bool OneOf(const std::optional<FormKind>& kind, std::initializer_list<FormKind> kinds) {
  for (FormKind k : kinds) {
    if (kind == k) return true;
  }
  return false;
}

// "--csv, --json or --summary"
std::string FormList(std::initializer_list<FormKind> kinds) {
  std::string list;
  std::size_t k = 0;
  for (FormKind kind : kinds) {
    // The last name is joined with " or ", the ones before it with commas; a single name gets no
    // separator.
    if (k > 0) list += k + 1 == kinds.size() ? " or " : ", ";
    list += FormOption(kind);
    ++k;
  }
  return list;
}

// An option given to a form that does not take it is refused; one that the
// form needs must be given.
void RequireWith(bool given, const std::optional<FormKind>& kind, const std::string& name,
                 std::initializer_list<FormKind> taking) {
  // With no form named, OneOf is false, so a given option is refused here as well.
  if (given && !OneOf(kind, taking)) {
    throw UsageError(Quoted(name) + " goes only with " + FormList(taking));
  }
}
// `needed` may carry a placeholder for the argument, giving messages like "'--solve' needs '--by
// N'".
void RequireGiven(bool given, FormKind kind, const std::string& needed) {
  if (!given) throw UsageError(Quoted(FormOption(kind)) + " needs " + Quoted(needed));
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
    case FormKind::Game:
      return "--game";
    case FormKind::GameCsv:
      return "--game-csv";
    case FormKind::Manifest:
      return "--manifest";
    case FormKind::Destination:
      return "--destination";
    case FormKind::Allocate:
      return "--allocate";
    case FormKind::Import:
      return "--import";
    case FormKind::Ships:
      return "--ships";
  }
  // Reached only by a value that is none of the enumerators above; a new form needs its own case.
  return "";
}

// Import is not counted here although it also takes a game folder; RequireOperands adds it by
// itself.
bool IsGameForm(FormKind kind) {
  return kind == FormKind::Game || kind == FormKind::GameCsv || kind == FormKind::Manifest ||
         kind == FormKind::Destination || kind == FormKind::Allocate || kind == FormKind::Ships;
}

void PlanOptions::SetKind(FormKind kind) {
  const std::string name = FormOption(kind);
  // The same form is tested first, so "--csv --csv" is called a repetition, while "--csv --json"
  // says that '--json' cannot be used with '--csv'.
  if (kind_ == kind) throw UsageError(Quoted(name) + " is given twice");
  if (kind_) throw UsageError(Quoted(name) + " cannot be used with " + Quoted(FormOption(*kind_)));
  kind_ = kind;
}

// `argument` is called only in the branches whose option takes one, so a flag such as --csv leaves
// the next argument alone.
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
    // The form is set before its argument is fetched, so a clash with an earlier form is reported
    // ahead of a bad cargo kind.
    SetKind(name == "--solve"         ? FormKind::Solve
            : name == "--best-turn"   ? FormKind::BestTurn
            : name == "--destination" ? FormKind::Destination
                                      : FormKind::Allocate);
    // No check for a second cargo is needed: SetKind has already refused a second form.
    cargo_ = CargoArgument(name, argument());
  } else if (name == "--import" || name == "--ships") {
    SetKind(name == "--import" ? FormKind::Import : FormKind::Ships);
    file_ = argument();
    if (file_->empty()) throw UsageError(Quoted(name) + " needs a file's name or -, not ''");
  } else if (name == "--dry-run") {
    if (dryRun_) throw UsageError("'--dry-run' is given twice");
    dryRun_ = true;
  } else if (name == "--until") {
    SetOnce(until_, name, IntegerArgument(name, argument()));
  } else if (name == "--turn") {
    SetOnce(turn_, name, IntegerArgument(name, argument()));
  } else if (name == "--by") {
    SetOnce(by_, name, IntegerArgument(name, argument()));
  } else if (name == "--value") {
    SetOnce(value_, name, ValueArgument(name, argument()));
  } else if (name == "--step") {
    // Unlike --value, the step is stored without a check of its text.
    SetOnce(step_, name, argument());
  } else {
    // An unknown name changes nothing and fetches no argument, so the caller can still deal with
    // it.
    return false;
  }
  return true;
}

// The options that each form takes, and those it needs.
void PlanOptions::RequireFits() const {
  using K = FormKind;
  // The checks run in a fixed order and the first failure throws, so options that do not belong
  // are reported before missing ones.
  RequireWith(until_.has_value(), kind_, "--until",
              {K::Csv, K::Json, K::Summary, K::Compare, K::Game, K::GameCsv, K::Destination,
               K::Allocate, K::Ships});
  RequireWith(turn_.has_value(), kind_, "--turn",
              {K::Solve, K::Destination, K::Allocate, K::Import});
  RequireWith(dryRun_, kind_, "--dry-run", {K::Import});
  RequireWith(by_.has_value(), kind_, "--by", {K::Solve});
  RequireWith(value_.has_value(), kind_, "--value", {K::BestTurn, K::Destination, K::Allocate});
  RequireWith(step_.has_value(), kind_, "--step", {K::Allocate});
  // OneOf is true only when a form is named, which is what allows `*kind_` below. Import takes
  // --turn but can do without it, so it is left out.
  if (OneOf(kind_, {K::Solve, K::Destination, K::Allocate})) {
    RequireGiven(turn_.has_value(), *kind_, "--turn T");
  }
  if (kind_ == K::Solve) RequireGiven(by_.has_value(), *kind_, "--by N");
  if (OneOf(kind_, {K::BestTurn, K::Destination, K::Allocate})) {
    RequireGiven(value_.has_value(), *kind_, "--value V");
  }
}

// A comparison takes two folders or more, a game form one game folder, every
// other form one folder.
void PlanOptions::RequireOperands(std::size_t operands) const {
  // Needs a form: Form returns before this call when `kind_` is empty.
  const std::string form = Quoted(FormOption(*kind_));
  const std::string given = std::to_string(operands);
  if (kind_ == FormKind::Compare) {
    if (operands < 2) throw UsageError(form + " needs two folders or more, not " + given);
  } else if (IsGameForm(*kind_) || kind_ == FormKind::Import) {
    if (operands != 1) throw UsageError(form + " needs one game folder GAMEDIR, not " + given);
  } else if (operands != 1) {
    throw UsageError(form + " needs one folder, not " + given);
  }
}

std::optional<PlanForm> PlanOptions::Form(std::size_t operands) const {
  // Comes before the test for no form, so that "--until 5" alone is refused instead of being
  // silently dropped.
  RequireFits();
  if (!kind_) return std::nullopt;
  RequireOperands(operands);
  PlanForm form;
  form.kind = *kind_;
  form.until = until_;
  form.cargo = cargo_;
  // The 0 stands in for an option not given. `turnGiven` below tells a typed "--turn 0" from none,
  // which matters for --import, where the turn is optional.
  form.turn = turn_.value_or(0);
  form.by = by_.value_or(0);
  form.value = value_.value_or("");
  // Stays optional, so the form can tell that no step was given; --allocate does not require one.
  form.step = step_;
  form.turnGiven = turn_.has_value();
  form.file = file_.value_or("");
  form.dryRun = dryRun_;
  return form;
}

}  // namespace tovrask::cli
