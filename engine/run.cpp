// The Calculate run: converts the fields, writes the header block, the column
// header and the starting row, simulates turn after turn into the table, then
// closes it, appends the footer and composes the report.
#include "engine/run.h"

#include <cstdint>
#include <string>

#include "engine/numbers.h"
#include "engine/schedule.h"
#include "text/errors.h"
#include "text/program_facts.h"
#include "text/report.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

constexpr int kTurnWidth = 4;
constexpr int kValueWidth = 7;
constexpr int kDecimals = 2;
constexpr std::int32_t kTurnLimit = 300;  // more computed turns than this end the run
constexpr std::size_t kRowCapacity = 96;  // a wide row is 60 characters; wide numbers widen it

const char* const kWideRule = "============================================================+";
const char* const kWideTitle = "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |";
const char* const kWideUnderline = "====+=======+=======+=======+=======+=======+=======+=======+";
const char* const kNarrowRule = "============================================+";
const char* const kNarrowTitle = "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |";
const char* const kNarrowUnderline = "====+=======+=======+=======+=======+=======+";
constexpr std::size_t kWideSeparatorLength = 61;
constexpr std::size_t kNarrowSeparatorLength = 45;

// Builds table rows into one buffer that lives for the whole run, so the turn
// loop formats without allocating.
class RowWriter {
 public:
  RowWriter() {
    row_.reserve(kRowCapacity);
    number_.reserve(kRowCapacity);
  }

  const std::string& Format(std::int32_t turn, const PlanetState& state, bool wide) {
    IntToPadded(turn, kTurnWidth, ' ', number_);
    row_.assign(number_);
    if (wide) {
      AppendValue(state.Size);
      AppendValue(state.Res);
    }
    AppendValue(state.Pop);
    AppendValue(state.COL);
    AppendValue(state.L);
    AppendValue(state.IND);
    AppendValue(state.CAP);
    return row_;
  }

 private:
  void AppendValue(double value) {
    FloatToPadded(value, kValueWidth, kDecimals, ' ', number_);
    row_ += ' ';
    row_ += number_;
  }

  std::string row_;
  std::string number_;
};

// The six number fields in the order the window converts them; the first
// faulty one throws before the run has changed anything.
PlanetState ReadStartState(const CalcRequest& request) {
  const char separator = request.decimalSeparator;
  PlanetState state;
  state.Size = FieldToDouble(request.size, separator);
  state.Res = FieldToDouble(request.res, separator);
  state.Pop = FieldToDouble(request.pop, separator);
  state.COL = FieldToDouble(request.col, separator);
  state.IND = FieldToDouble(request.ind, separator);
  state.CAP = FieldToDouble(request.cap, separator);
  return state;
}

std::string TidyPlanetName(const std::string& typed) {
  std::string name;
  AssignTrimmed(typed, name);
  if (name.empty()) name = "None";
  return name;
}

Lines HeaderBlock(const CalcRequest& request, const std::string& planetName) {
  Lines block = {
      "Date : " + request.dateTime,
      "Game= " + request.game + "  Planet=" + request.planet + "  Name=" + planetName,
      "Variant=" + request.variant + "  Turn= " + request.turn,
      "Size=   " + request.size + "  Res= " + request.res,
      "Pop =   " + request.pop + "  Col= " + request.col,
      "IND =   " + request.ind + "  CAP= " + request.cap,
  };
  if (request.terraforming) block.push_back("Terraforming");
  return block;
}

void AppendAll(LineList& list, const Lines& lines) {
  for (const std::string& line : lines) list.Append(line);
}

// A quantity past the double range (or NaN) stops the run the way the game's
// calculator stops on a floating point overflow, before it reaches the table.
void RequireFinite(const PlanetState& state) {
  if (!IsFinite(state)) throw TovraskError(kFloatOverflowMessage);
}

bool FullyBuilt(const PlanetState& state) {
  return state.Pop == state.Size && state.IND == state.Pop;
}

// The reason terraforming ends this turn, empty when it goes on. The resources
// test comes second, so it names the reason when both limits apply.
std::string TerraformLimitReason(const PlanetState& state, double maxSize) {
  std::string reason;
  if (state.Size > maxSize) reason = SizeLimitReason(maxSize);
  if (!(state.Res > 0)) reason = kStopResUsedUp;
  return reason;
}

// Turn numbers run on in 32-bit two's complement, as the spin edit's integer does.
std::int32_t TurnAfter(std::int32_t startTurn, std::int32_t computed) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(startTurn) +
                                   static_cast<std::uint32_t>(computed));
}

// One Calculate run over the window's memos; lives only while the command runs.
class CalculationRun {
 public:
  CalculationRun(const CalcRequest& request, RunMemos memos, const RunHooks& hooks)
      : request_(request), memos_(memos), hooks_(hooks) {}

  RunOutcome Execute() {
    state_ = ReadStartState(request_);
    terraforming_ = request_.terraforming;
    startTurn_ = SpinValue(request_.turn);
    StartTable();
    while (ComputeTurn()) {
    }
    FinishTable();
    return outcome_;
  }

 private:
  bool Wide() const { return hooks_.wideLayout ? hooks_.wideLayout() : request_.terraforming; }

  void StartTable() {
    outcome_.planetName = TidyPlanetName(request_.name);
    if (hooks_.setPlanetName) hooks_.setPlanetName(outcome_.planetName);
    memos_.table.Clear();
    AppendAll(memos_.table, HeaderBlock(request_, outcome_.planetName));
    const bool wide = Wide();
    if (hooks_.setColumnHeader) hooks_.setColumnHeader(ColumnHeaderTitle(wide));
    AppendAll(memos_.table, ColumnHeader(wide));
    state_.L = Production(state_);
    memos_.table.Append(rows_.Format(startTurn_, state_, Wide()));
  }

  // One computed turn and its row; false when the run ends with it.
  bool ComputeTurn() {
    const std::int32_t computed = outcome_.computedTurns + 1;
    const std::int32_t turn = TurnAfter(startTurn_, computed);
    if (hooks_.processEvents) hooks_.processEvents();
    GrowPlanet(state_, terraforming_);
    RequireFinite(state_);
    const DeliverySums sums = scanner_.Scan(memos_.schedule, turn);
    LandCargo(state_, sums.dCOL, sums.dCAP);
    RequireFinite(state_);
    bool goOn = EndOfTurn();
    if (computed > kTurnLimit) {
      goOn = false;
      outcome_.stopReason = kStopTurnLimit;
    }
    memos_.table.Append(rows_.Format(turn, state_, Wide()));
    outcome_.computedTurns = computed;
    return goOn;
  }

  // The terraforming limits while terraforming is on, else the full-build test.
  bool EndOfTurn() {
    if (terraforming_) {
      const std::string reason = TerraformLimitReason(state_, request_.maxSizePlanet);
      ApplyTerraformLimits(state_, terraforming_, request_.maxSizePlanet);
      if (!reason.empty()) outcome_.terraformEnd = outcome_.stopReason = reason;
      return true;
    }
    if (!FullyBuilt(state_)) return true;
    outcome_.stopReason = kStopFullBuild;
    return false;
  }

  void FinishTable() {
    memos_.table.Append(ClosingSeparator(Wide()));
    const Lines tableCopy = memos_.table.All();
    const Lines footer = FooterLines();
    AppendAll(memos_.table, footer);
    memos_.report.Assign(ComposeReport(tableCopy, memos_.schedule.All(), footer));
  }

  const CalcRequest& request_;
  RunMemos memos_;
  const RunHooks& hooks_;
  PlanetState state_;
  bool terraforming_ = false;
  std::int32_t startTurn_ = 0;
  RunOutcome outcome_;
  RowWriter rows_;
  ScheduleScanner scanner_;
};

}  // namespace

RunOutcome RunCalculation(const CalcRequest& request, RunMemos memos, const RunHooks& hooks) {
  return CalculationRun(request, memos, hooks).Execute();
}

std::string ColumnHeaderTitle(bool wide) {
  return wide ? kWideTitle : kNarrowTitle;
}

Lines ColumnHeader(bool wide) {
  if (wide) return {kWideRule, kWideTitle, kWideUnderline};
  return {kNarrowRule, kNarrowTitle, kNarrowUnderline};
}

std::string FormatRow(std::int32_t turn, const PlanetState& state, bool wide) {
  RowWriter writer;
  return writer.Format(turn, state, wide);
}

std::string ClosingSeparator(bool wide) {
  return std::string(wide ? kWideSeparatorLength : kNarrowSeparatorLength, '=');
}

Lines FooterLines() {
  return {
      std::string(kProgramFileName) + " " + kProgramVersion,
      kMakerCopyright,
      kMakerWeb,
      std::string("e-mail: ") + kMakerEmail,
  };
}

std::int32_t SpinValue(const std::string& text) {
  return ParseTurnNumber(text).value_or(0);
}

std::string SizeLimitReason(double maxSize) {
  return "Size>" + FixedText(maxSize, kDecimals);
}

}  // namespace tovrask
