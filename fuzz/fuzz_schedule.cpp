// The cargo schedule's line parser and its per-turn scan.
//
// Input: the schedule's text (lines split at CR, LF or CR LF), then, after each
// "@@" line, one edit made between two turns, as the player may edit the memo
// while a run goes on. An edit's first byte picks a line (one past the last
// appends); the rest is the line's new text, and an empty rest deletes it. The
// run's start turn and its length come from the schedule's size.
//
// Properties: the scanner that remembers each line's outcome gives the same
// sums, the same failure and the same marks as a fresh scan in every turn; a
// second scan of a turn gives the same sums and marks nothing more; every line
// is either left alone or marked with the message its parse gave; a parse does
// not depend on letter case or on blanks around the line.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/schedule.h"
#include "fuzz/fuzz_support.h"
#include "storage/textfile.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace {

using tovrask::CargoOrder;
using tovrask::DeliverySums;
using tovrask::LineError;
using tovrask::Lines;
using tovrask::ParsedLine;
using tovrask::TovraskError;
using tovrask::VectorLines;
using tovrask::fuzz::Quoted;

constexpr std::size_t kMaxLines = 200;
constexpr std::size_t kMaxEdits = 16;

// A scan's outcome: the sums, or the message of the failure that stopped it.
struct ScanOutcome {
  DeliverySums sums;
  std::optional<std::string> failure;
};

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameOutcome(const ScanOutcome& a, const ScanOutcome& b) {
  if (a.failure || b.failure) return a.failure == b.failure;
  return SameBits(a.sums.dCOL, b.sums.dCOL) && SameBits(a.sums.dCAP, b.sums.dCAP);
}

template <typename Scan>
ScanOutcome Run(Scan&& scan) {
  ScanOutcome outcome;
  try {
    outcome.sums = scan();
  } catch (const TovraskError& error) {
    outcome.failure = error.what();
  }
  return outcome;
}

// The parse of a line, or the message of its failure.
std::variant<ParsedLine, std::string> Parse(const std::string& line) {
  try {
    return tovrask::ParseCargoLine(line);
  } catch (const TovraskError& error) {
    return std::string(error.what());
  }
}

void CheckParseIgnoresCaseAndBlanks(const std::string& line) {
  const auto outcome = Parse(line);
  std::string upper = line;
  tovrask::UpCaseText(upper);
  FUZZ_CHECK(Parse(upper) == outcome, Quoted(line));
  FUZZ_CHECK(Parse("  " + line + " ") == outcome, Quoted(line));
}

// Each line after a scan is the line before it, or that line marked with the
// message of its parse; a scan that failed midway may leave later lines unread.
void CheckMarks(const Lines& before, const Lines& after, bool failed) {
  FUZZ_CHECK(before.size() == after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto outcome = Parse(before[i]);
    const auto* parsed = std::get_if<ParsedLine>(&outcome);
    const auto* error = parsed ? std::get_if<LineError>(parsed) : nullptr;
    if (error == nullptr || (failed && after[i] == before[i])) {
      FUZZ_CHECK(after[i] == before[i], Quoted(before[i]) + " became " + Quoted(after[i]));
      continue;
    }
    FUZZ_CHECK(after[i] == ";" + before[i] + " -> " + error->message, Quoted(after[i]));
    FUZZ_CHECK(std::holds_alternative<tovrask::LineSkipped>(std::get<ParsedLine>(Parse(after[i]))));
  }
}

void ApplyEdit(VectorLines& schedule, const std::string& edit) {
  if (edit.empty()) return;
  Lines lines = schedule.lines();
  const std::size_t at = static_cast<unsigned char>(edit[0]) % (lines.size() + 1);
  const Lines text = tovrask::SplitLines(edit.substr(1));
  if (at == lines.size()) {
    lines.push_back(text.empty() ? std::string() : text[0]);
  } else if (text.empty()) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    lines[at] = text[0];
  }
  schedule.Assign(lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = tovrask::fuzz::SplitParts(data, size, kMaxEdits + 1);
  Lines lines = tovrask::SplitLines(parts[0]);
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  for (const std::string& line : lines) CheckParseIgnoresCaseAndBlanks(line);

  VectorLines fresh(lines);
  VectorLines remembered(lines);
  tovrask::ScheduleScanner scanner;
  const std::int32_t startTurn = static_cast<std::int32_t>(parts[0].size() % 7) - 1;
  for (std::size_t i = 0; i <= kMaxEdits; ++i) {
    if (i > 0) {
      ApplyEdit(fresh, parts[i]);
      remembered.Assign(fresh.lines());
    }
    const std::int32_t turn = startTurn + static_cast<std::int32_t>(i);
    const Lines before = fresh.lines();
    const ScanOutcome once = Run([&] { return tovrask::ScanSchedule(fresh, turn); });
    const ScanOutcome cached = Run([&] { return scanner.Scan(remembered, turn); });
    FUZZ_CHECK(SameOutcome(once, cached), "turn " + std::to_string(turn));
    FUZZ_CHECK(fresh.lines() == remembered.lines(), "turn " + std::to_string(turn));
    CheckMarks(before, fresh.lines(), once.failure.has_value());
    if (!once.failure) {
      const Lines marked = fresh.lines();
      const ScanOutcome again = Run([&] { return tovrask::ScanSchedule(fresh, turn); });
      FUZZ_CHECK(SameOutcome(once, again));
      FUZZ_CHECK(fresh.lines() == marked);
    }
  }
  return 0;
}
