// The Calculate run: converts the fields, writes the header block, the column
// header and the starting row, simulates turn after turn into the table, then
// closes it, appends the footer and composes the report.
#include "engine/run.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/numbers.h"
#include "engine/schedule.h"
#include "text/program_facts.h"
#include "text/report.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

constexpr int kTurnWidth = 4;
constexpr int kValueWidth = 7;
constexpr int kDecimals = 2;
constexpr std::size_t kRowCapacity = 96;  // a wide row is 60 characters; wide numbers widen it

const char* const kWideRule = "============================================================+";
const char* const kWideTitle = "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |";
const char* const kWideUnderline = "====+=======+=======+=======+=======+=======+=======+=======+";
const char* const kNarrowRule = "============================================+";
const char* const kNarrowTitle = "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |";
const char* const kNarrowUnderline = "====+=======+=======+=======+=======+=======+";
constexpr std::size_t kWideSeparatorLength = 61;
constexpr std::size_t kNarrowSeparatorLength = 45;
constexpr const char* kDateLabel = "Date : ";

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

Lines HeaderBlock(const CalcRequest& request, const std::string& planetName) {
  Lines block = {
      kDateLabel + request.dateTime,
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

// The live schedule memo of the window, scanned afresh in every turn.
class MemoDeliveries : public DeliverySource {
 public:
  explicit MemoDeliveries(LineList& schedule) : schedule_(schedule) {}
  DeliverySums Deliveries(std::int32_t turn) override { return scanner_.Scan(schedule_, turn); }

 private:
  LineList& schedule_;
  ScheduleScanner scanner_;
};

// One Calculate run over the window's memos; lives only while the command runs.
class CalculationRun {
 public:
  CalculationRun(const CalcRequest& request, RunMemos memos, const RunHooks& hooks)
      : request_(request), memos_(memos), hooks_(hooks) {}

  RunOutcome Execute() {
    TrajectoryBuilder builder(ReadRunStart(request_));
    StartTable(builder.LastRow());
    MemoDeliveries deliveries(memos_.schedule);
    bool goOn = true;
    while (goOn) {
      if (hooks_.processEvents) hooks_.processEvents();
      goOn = builder.Step(deliveries);
      AppendRow(builder.LastRow());
    }
    FinishTable();
    return Outcome(builder.Take());
  }

 private:
  bool Wide() const { return hooks_.wideLayout ? hooks_.wideLayout() : request_.terraforming; }

  void StartTable(const TrajectoryRow& startRow) {
    planetName_ = TidyPlanetName(request_.name);
    if (hooks_.setPlanetName) hooks_.setPlanetName(planetName_);
    memos_.table.Clear();
    AppendAll(memos_.table, HeaderBlock(request_, planetName_));
    const bool wide = Wide();
    if (hooks_.setColumnHeader) hooks_.setColumnHeader(ColumnHeaderTitle(wide));
    AppendAll(memos_.table, ColumnHeader(wide));
    AppendRow(startRow);
  }

  // The table row of a trajectory row, in the layout CheckBox1 shows now.
  void AppendRow(const TrajectoryRow& row) {
    memos_.table.Append(rows_.Format(row.turn, row.state, Wide()));
  }

  RunOutcome Outcome(Trajectory trajectory) const {
    RunOutcome outcome;
    outcome.planetName = planetName_;
    outcome.stopReason = trajectory.stop;
    outcome.terraformEnd = trajectory.terraformingEnd;
    outcome.computedTurns = trajectory.ComputedTurns();
    outcome.trajectory = std::move(trajectory);
    return outcome;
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
  std::string planetName_;
  RowWriter rows_;
};

}  // namespace

RunOutcome RunCalculation(const CalcRequest& request, RunMemos memos, const RunHooks& hooks) {
  return CalculationRun(request, memos, hooks).Execute();
}

std::string StopReasonOf(const RunOutcome& outcome) {
  return outcome.terraformEnd.empty() ? outcome.stopReason
                                      : outcome.terraformEnd + "  " + outcome.stopReason;
}

PrintedTable PrintTable(const PlanInput& input) {
  VectorLines table, schedule(input.schedule), report;
  PrintedTable printed;
  printed.outcome = RunCalculation(input.request, {table, schedule, report}, {});
  printed.table = table.lines();
  return printed;
}

bool SameTableApartFromDate(const Lines& shown, const Lines& printed) {
  if (shown.size() != printed.size() || shown.empty()) return false;
  const auto isDateLine = [](const std::string& line) { return line.rfind(kDateLabel, 0) == 0; };
  if (!isDateLine(shown.front()) || !isDateLine(printed.front())) return false;
  return std::equal(shown.begin() + 1, shown.end(), printed.begin() + 1);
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

std::string TidyPlanetName(const std::string& typed) {
  std::string name;
  AssignTrimmed(typed, name);
  if (name.empty()) name = "None";
  return name;
}

std::int32_t SpinValue(const std::string& text) {
  return ParseTurnNumber(text).value_or(0);
}

}  // namespace tovrask
