// The Calculate run: converts the fields, writes the header block, the column
// header and the starting row, simulates turn after turn into the table, then
// closes it, appends the footer and composes the report.
#include "engine/run.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/numbers.h"
#include "engine/saved_variant.h"
#include "engine/schedule.h"
#include "text/program_facts.h"
#include "text/report.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

// Runs one calculation from typed texts to the printed table, keeping the same turns as text lines
// and as trajectory data. CalculationRun asks a TrajectoryBuilder for one step at a time and
// prints the builder's last row after each, with RowWriter formatting it and TableLines storing it
// and passing it on to the live list. The order matters at both ends: the fields are converted
// before any list is cleared, and the report is composed between the closing separator and the
// footer. The free functions below share the same constants and row format, so a piece built alone
// matches the run's.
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
// The length of a header line: "Turn|" takes 5 characters and each column 7 plus a bar, so 5 + 7 *
// 8 = 61, and with five columns 5 + 5 * 8 = 45. A row of normal numbers is one shorter, having no
// bar at its end.
constexpr std::size_t kWideSeparatorLength = 61;
constexpr std::size_t kNarrowSeparatorLength = 45;
constexpr const char* kDateLabel = "Date : ";

bool IsDateLine(const std::string& line) {
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
  return line.rfind(kDateLabel, 0) == 0;
}

// Builds table rows into one buffer that lives for the whole run, so the turn
// loop formats without allocating.
class RowWriter {
 public:
  RowWriter() {
    row_.reserve(kRowCapacity);
    number_.reserve(kRowCapacity);
  }

  // The result refers to the writer's own buffer, which the next call overwrites; a caller that
  // keeps the row must copy it, as TableLines::Append does.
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
    // The space falls under the header's bar, which keeps the values below their titles.
    row_ += ' ';
    row_ += number_;
  }

  std::string row_;
  std::string number_;
};

// The date line must stay first: SameTableApartFromDate and TableDate look for it there. The other
// texts go in as typed, even a turn that is no integer; the name alone arrives tidied.
Lines HeaderBlock(const CalcRequest& request, const std::string& planetName) {
  Lines block = {
      kDateLabel + request.dateTime,
      "Game= " + request.game + "  Planet=" + request.planet + "  Name=" + planetName,
      "Variant=" + request.variant + "  Turn= " + request.turn,
      "Size=   " + request.size + "  Res= " + request.res,
      "Pop =   " + request.pop + "  Col= " + request.col,
      "IND =   " + request.ind + "  CAP= " + request.cap,
  };
  // This follows the request's flag, not the layout hook, so the line tells how the run started
  // even if the layout changes later.
  if (request.terraforming) block.push_back("Terraforming");
  return block;
}

// The table as the run builds it: its lines, and the window's table memo
// beside them when there is one.
class TableLines {
 public:
  // The live list may be null and is not owned; it must outlive the run.
  explicit TableLines(LineList* live) : live_(live) {}
  void Start() {
    if (live_) live_->Clear();
  }
  void Append(const std::string& line) {
    lines_.push_back(line);
    if (live_) live_->Append(line);
  }
  void AppendAll(const Lines& lines) {
    for (const std::string& line : lines) Append(line);
  }
  const Lines& All() const { return lines_; }
  // Empties the collected lines, so it has to come after the last use of All().
  Lines Take() { return std::move(lines_); }

 private:
  LineList* live_;
  Lines lines_;
};

// The schedule, scanned afresh in every turn.
class MemoDeliveries : public DeliverySource {
 public:
  // Holds the caller's list by reference, so a change made while events are processed is seen by
  // the next scan.
  explicit MemoDeliveries(LineList& schedule) : schedule_(schedule) {}
  DeliverySums Deliveries(std::int32_t turn) override { return scanner_.Scan(schedule_, turn); }

 private:
  LineList& schedule_;
  ScheduleScanner scanner_;
};

// One Calculate run; lives only while the command runs.
class CalculationRun {
 public:
  CalculationRun(const CalcRequest& request, LineList& schedule, const RunHooks& hooks)
      : request_(request), schedule_(schedule), hooks_(hooks), table_(hooks.liveTable) {}

  RunResult Execute() {
    // Converting the fields comes first because it can throw; the live table then still shows its
    // former lines.
    TrajectoryBuilder builder(ReadRunStart(request_));
    StartTable(builder.LastRow());
    MemoDeliveries deliveries(schedule_);
    while (!builder.Ended()) {
      // Events run before the step, so an order typed meanwhile already counts in the turn about
      // to be computed.
      if (hooks_.processEvents) hooks_.processEvents();
      builder.Step(deliveries);
      AppendRow(builder.LastRow());
    }
    // The report needs the collected lines, which Result moves away, so the table is finished
    // first.
    Lines report = FinishTable();
    return Result(builder.Take(), std::move(report));
  }

 private:
  bool Wide() const { return hooks_.wideLayout ? hooks_.wideLayout() : request_.terraforming; }

  void StartTable(const TrajectoryRow& startRow) {
    planetName_ = TidyPlanetName(request_.name);
    if (hooks_.setPlanetName) hooks_.setPlanetName(planetName_);
    table_.Start();
    table_.AppendAll(HeaderBlock(request_, planetName_));
    // Read once here so that the title given to the hook and the header in the table agree; later
    // rows ask again and may differ.
    const bool wide = Wide();
    if (hooks_.setColumnHeader) hooks_.setColumnHeader(ColumnHeaderTitle(wide));
    table_.AppendAll(ColumnHeader(wide));
    AppendRow(startRow);
  }

  // The table row of a trajectory row, in the layout the option shows now.
  void AppendRow(const TrajectoryRow& row) {
    table_.Append(rows_.Format(row.turn, row.state, Wide()));
  }

  RunResult Result(Trajectory trajectory, Lines report) {
    RunResult result;
    result.planetName = planetName_;
    result.stopReason = trajectory.stop;
    result.terraformEnd = trajectory.terraformingEnd;
    // Taken before the trajectory is moved from in the next statement.
    result.computedTurns = trajectory.ComputedTurns();
    result.trajectory = std::move(trajectory);
    result.table = table_.Take();
    result.report = std::move(report);
    result.schedule = schedule_.All();
    return result;
  }

  // The closing separator and the footer; the report of the table before its footer.
  Lines FinishTable() {
    table_.Append(ClosingSeparator(Wide()));
    const Lines footer = FooterLines();
    // The table is still without its footer here, and the footer is handed over separately;
    // appending it earlier would put it into the table part as well.
    Lines report = ComposeReport(table_.All(), schedule_.All(), footer);
    table_.AppendAll(footer);
    return report;
  }

  const CalcRequest& request_;
  LineList& schedule_;
  const RunHooks& hooks_;
  TableLines table_;
  std::string planetName_;
  RowWriter rows_;
};

}  // namespace

RunResult RunCalculation(const CalcRequest& request, LineList& schedule, const RunHooks& hooks) {
  // The temporary run keeps references to all three arguments, which is sound because Execute
  // finishes within this statement.
  return CalculationRun(request, schedule, hooks).Execute();
}

std::string StopReasonOf(const RunResult& result) {
  // Two spaces join the reasons: "A" and "B" give "A  B".
  return result.terraformEnd.empty() ? result.stopReason
                                     : result.terraformEnd + "  " + result.stopReason;
}

RunResult PrintTable(const PlanInput& input) {
  VectorLines schedule(input.schedule);
  // With no hooks, every row takes the layout of the request's terraforming flag.
  return RunCalculation(input.request, schedule, {});
}

bool SameTableApartFromDate(const Lines& shown, const Lines& printed) {
  // Equal sizes let the comparison below run on one end iterator, and a non-empty list makes
  // begin() + 1 valid. Two empty tables count as different.
  if (shown.size() != printed.size() || shown.empty()) return false;
  if (!IsDateLine(shown.front()) || !IsDateLine(printed.front())) return false;
  return std::equal(shown.begin() + 1, shown.end(), printed.begin() + 1);
}

std::string TableDate(const Lines& table) {
  if (table.empty() || !IsDateLine(table.front())) return "";
  // "Date : 5" gives "5"; a bare label gives an empty text, just like a table with no date line.
  return table.front().substr(std::char_traits<char>::length(kDateLabel));
}

std::string ColumnHeaderTitle(bool wide) {
  return wide ? kWideTitle : kNarrowTitle;
}

Lines ColumnHeader(bool wide) {
  if (wide) return {kWideRule, kWideTitle, kWideUnderline};
  return {kNarrowRule, kNarrowTitle, kNarrowUnderline};
}

std::string FormatRow(std::int32_t turn, const PlanetState& state, bool wide) {
  // A fresh writer, and so fresh buffers, for each call; the row is copied out before the writer
  // goes.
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
  // A name of nothing but blanks is empty after trimming and gets the default too.
  if (name.empty()) name = LoadedDefault(Field::PlanetName);
  return name;
}

std::int32_t SpinValue(const std::string& text) {
  // A text that does not parse and a typed "0" give the same result.
  return ParseTurnNumber(text).value_or(0);
}

}  // namespace tovrask
