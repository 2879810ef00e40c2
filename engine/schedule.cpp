// Parsing of the schedule's orders and the per-turn scan with its marks.
#include "engine/schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/numbers.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

const CharSet kBlanks{' '};
const CharSet kBlanksAndEquals{' ', '='};

constexpr const char* kOnExpected = "Error. ON expected";
constexpr const char* kTurnExpected = "Error. NumTurn expected";
constexpr const char* kTurnNotNumber = "Error. Number(NumTurn) expected";
constexpr const char* kKindExpected = "Error. TypeCargo expected";
constexpr const char* kKindUnknown = "Error. Unknown TypeCargo (COL or CAP)";
constexpr const char* kValueExpected = "Error. Value of Cargo expected";
constexpr const char* kValueNotNumber = "Error. Number(Value of Cargo) expected";

bool IsComment(const std::string& trimmed) {
  return trimmed.empty() || trimmed[0] == '*' || trimmed[0] == ';';
}

// The order of an upper-cased, trimmed line that is no comment.
ParsedLine ParseOrder(const std::string& line) {
  std::string word;
  if (!GetWord(kBlanks, line, 1, word) || word != "ON") return LineError{kOnExpected};
  if (!GetWord(kBlanks, line, 2, word)) return LineError{kTurnExpected};
  const std::optional<std::int32_t> turn = ParseTurnNumber(word);
  if (!turn) return LineError{kTurnNotNumber};
  if (!GetWord(kBlanksAndEquals, line, 3, word)) return LineError{kKindExpected};
  CargoKind kind;
  if (word == "COL") {
    kind = CargoKind::COL;
  } else if (word == "CAP") {
    kind = CargoKind::CAP;
  } else {
    return LineError{kKindUnknown};
  }
  if (!GetWord(kBlanksAndEquals, line, 4, word)) return LineError{kValueExpected};
  const std::optional<double> value = ParseCargoValue(word);
  if (!value) return LineError{kValueNotNumber};
  return CargoOrder{*turn, kind, *value};
}

// sum + value in extended precision, stored.
void AddDelivery(double& sum, double value) {
  sum = static_cast<double>(static_cast<long double>(sum) + static_cast<long double>(value));
  if (std::isinf(sum)) throw TovraskError(kFloatOverflowMessage);
}

// Whether two texts are equal, compared word by word in place: schedule lines
// are short, and the library's memcmp call costs more than the comparison
// itself in the scan of every line of every turn.
bool SameText(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n < sizeof(std::uint64_t)) return std::equal(p, p + n, q);
  // Whole words, the last one overlapping the one before it.
  for (std::size_t at = 0;; at += sizeof(std::uint64_t)) {
    if (at > n - sizeof(std::uint64_t)) at = n - sizeof(std::uint64_t);
    std::uint64_t x, y;
    std::memcpy(&x, p + at, sizeof x);
    std::memcpy(&y, q + at, sizeof y);
    if (x != y) return false;
    if (at == n - sizeof(std::uint64_t)) return true;
  }
}

// The mark turns a faulty line into a comment that names its fault.
std::string MarkedLine(const std::string& line, const std::string& message) {
  return ";" + line + " -> " + message;
}

}  // namespace

ParsedLine ParseCargoLine(const std::string& line) {
  std::string text = line;
  TrimSpaces(text);
  if (IsComment(text)) return LineSkipped{};
  UpCaseText(text);
  return ParseOrder(text);
}

DeliverySums ScanSchedule(LineList& schedule, std::int32_t turn) {
  return ScheduleScanner{}.Scan(schedule, turn);
}

ScheduleScanner::Remembered& ScheduleScanner::Recall(std::size_t index, const std::string& text) {
  if (index < remembered_.size() && SameText(remembered_[index].text, text)) {
    return remembered_[index];
  }
  ParsedLine outcome = ParseCargoLine(text);  // may throw: nothing is remembered then
  Remembered fresh{text, std::move(outcome)};
  if (index < remembered_.size()) return remembered_[index] = std::move(fresh);
  return remembered_.emplace_back(std::move(fresh));
}

DeliverySums ScheduleScanner::SumRemembered(std::int32_t turn) const {
  DeliverySums sums;
  for (const Remembered& line : remembered_) {
    const auto* order = std::get_if<CargoOrder>(&line.outcome);
    if (order == nullptr || order->turn != turn) continue;
    AddDelivery(order->kind == CargoKind::COL ? sums.dCOL : sums.dCAP, order->value);
  }
  return sums;
}

DeliverySums ScheduleScanner::Scan(LineList& schedule, std::int32_t turn) {
  const unsigned long long revision = schedule.Revision();
  if (revision != 0 && revision == seenRevision_) return SumRemembered(turn);
  seenRevision_ = 0;  // a scan that throws leaves nothing to trust
  DeliverySums sums;
  const int count = schedule.Count();
  if (remembered_.size() > static_cast<std::size_t>(count)) remembered_.resize(count);
  for (int k = 0; k < count; ++k) {
    Remembered& line = Recall(static_cast<std::size_t>(k), schedule.Line(k));
    if (const auto* error = std::get_if<LineError>(&line.outcome)) {
      line.text = MarkedLine(line.text, error->message);
      line.outcome = LineSkipped{};  // a marked line is a comment from now on
      schedule.Replace(k, line.text);
    } else if (const auto* order = std::get_if<CargoOrder>(&line.outcome)) {
      if (order->turn != turn) continue;
      AddDelivery(order->kind == CargoKind::COL ? sums.dCOL : sums.dCAP, order->value);
    }
  }
  seenRevision_ = schedule.Revision();  // the marks made here are remembered
  return sums;
}

}  // namespace tovrask

namespace tovrask {

CompiledSchedule::CompiledSchedule(const Lines& lines) {
  marked_.reserve(lines.size() + 1);
  for (const std::string& line : lines) AppendLine(line);
}

void CompiledSchedule::AppendLine(const std::string& line) {
  const ParsedLine outcome = ParseCargoLine(line);
  if (const auto* error = std::get_if<LineError>(&outcome)) {
    marked_.push_back(MarkedLine(line, error->message));
    return;
  }
  marked_.push_back(line);
  const auto* order = std::get_if<CargoOrder>(&outcome);
  if (order == nullptr) return;
  // After every order of the same turn: the lines' order within a turn stays.
  const auto place = std::upper_bound(
      orders_.begin(), orders_.end(), order->turn,
      [](std::int32_t turn, const CargoOrder& other) { return turn < other.turn; });
  orders_.insert(place, *order);
}

DeliverySums CompiledSchedule::Sums(std::int32_t turn) const {
  DeliverySums sums;
  auto at = std::lower_bound(
      orders_.begin(), orders_.end(), turn,
      [](const CargoOrder& order, std::int32_t wanted) { return order.turn < wanted; });
  for (; at != orders_.end() && at->turn == turn; ++at) {
    AddDelivery(at->kind == CargoKind::COL ? sums.dCOL : sums.dCAP, at->value);
  }
  return sums;
}

DeliverySums CompiledSchedule::SumsWithLast(std::int32_t turn,
                                            std::span<const CargoOrder> last) const {
  DeliverySums sums = Sums(turn);
  for (const CargoOrder& order : last) {
    if (order.turn != turn) continue;
    AddDelivery(order.kind == CargoKind::COL ? sums.dCOL : sums.dCAP, order.value);
  }
  return sums;
}

}  // namespace tovrask
