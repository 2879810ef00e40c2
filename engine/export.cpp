// CSV and JSON of a run, from its trajectory and summary.
#include "engine/export.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/run.h"
#include "engine/schedule.h"
#include "text/cp1251.h"

namespace tovrask {
namespace {

constexpr const char* kCrLf = "\r\n";

// The order of the values must match kTrajectoryCsvHeader, with L between COL and IND. No field
// needs quoting, as each is a number.
void AppendCsvRow(std::string& out, const TrajectoryRow& row) {
  const PlanetState& s = row.state;
  out += std::to_string(row.turn);
  for (double value : {s.Size, s.Res, s.Pop, s.COL, s.L, s.IND, s.CAP}) {
    out += ',';
    out += ExactNumber(value);
  }
  out += row.terraforming ? ",1" : ",0";
  out += kCrLf;
}

// A JSON string of a Windows-1251 text: UTF-8, with the characters that JSON
// forbids raw escaped.
std::string JsonString(const std::string& cp1251) {
  std::string out = "\"";
  // The text is converted first and escaped byte by byte afterwards. Bytes from 0x80 up pass
  // unchanged, so characters of several bytes stay whole.
  for (char c : Cp1251ToUtf8(cp1251)) {
    // Without the unsigned cast, a platform with signed char would see the bytes of Cyrillic
    // letters as negative and take them for control codes.
    const unsigned char code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 0x20 || code == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonTurn(const std::optional<std::int32_t>& turn) {
  return turn ? std::to_string(*turn) : "null";
}

std::string JsonTextOrNull(const std::string& text) {
  // An empty text comes out as a bare null, not as an empty string.
  return text.empty() ? "null" : JsonString(text);
}

std::string JsonRow(const TrajectoryRow& row) {
  const PlanetState& s = row.state;
  return "{\"turn\": " + std::to_string(row.turn) + ", \"size\": " + ExactNumber(s.Size) +
         ", \"res\": " + ExactNumber(s.Res) + ", \"pop\": " + ExactNumber(s.Pop) +
         ", \"col\": " + ExactNumber(s.COL) + ", \"l\": " + ExactNumber(s.L) +
         ", \"ind\": " + ExactNumber(s.IND) + ", \"cap\": " + ExactNumber(s.CAP) +
         ", \"terraforming\": " + (row.terraforming ? "true" : "false") + "}";
}

// A JSON array of `items`, one per line at `indent`; "[]" without any.
std::string JsonArray(const std::vector<std::string>& items, const std::string& indent) {
  if (items.empty()) return "[]";
  std::string out = "[";
  for (std::size_t k = 0; k < items.size(); ++k) {
    // The comma goes before every item but the first, so none trails. Items are inserted as they
    // are and must already be JSON text; indent is the closing bracket's, and items sit two spaces
    // deeper.
    out += (k == 0 ? "\n" : ",\n") + indent + "  " + items[k];
  }
  return out + "\n" + indent + "]";
}

// A JSON object of the members, one per line at `indent`; each member is a
// key and its JSON text.
using JsonMembers = std::vector<std::pair<std::string, std::string>>;
std::string JsonObject(const JsonMembers& members, const std::string& indent) {
  std::string out = "{";
  for (std::size_t k = 0; k < members.size(); ++k) {
    // Keys are not escaped, so they must be plain names; the values must be finished JSON text.
    out +=
        (k == 0 ? "\n" : ",\n") + indent + "  \"" + members[k].first + "\": " + members[k].second;
  }
  return out + "\n" + indent + "}";
}

const char* KindName(CargoKind kind) {
  return kind == CargoKind::COL ? "COL" : "CAP";
}

// The schedule as the run reads it: its orders and its faulty lines, each
// with its line number; empty lines and comments are left out.
std::string JsonSchedule(const Lines& schedule, const std::string& indent) {
  std::vector<std::string> orders;
  std::vector<std::string> faults;
  for (std::size_t k = 0; k < schedule.size(); ++k) {
    // Counts every line, including those left out: an order on the third line gets 3 even when the
    // first two are comments.
    const std::string line = std::to_string(k + 1);
    const ParsedLine parsed = ParseCargoLine(schedule[k]);
    if (const auto* order = std::get_if<CargoOrder>(&parsed)) {
      orders.push_back("{\"turn\": " + std::to_string(order->turn) + ", \"kind\": \"" +
                       KindName(order->kind) + "\", \"value\": " + ExactNumber(order->value) +
                       ", \"line\": " + line + "}");
    } else if (const auto* fault = std::get_if<LineError>(&parsed)) {
      faults.push_back("{\"line\": " + line + ", \"text\": " + JsonString(schedule[k]) +
                       ", \"message\": " + JsonString(fault->message) + "}");
    }
  }
  const std::string inner = indent + "  ";
  return JsonObject({{"orders", JsonArray(orders, inner)}, {"faults", JsonArray(faults, inner)}},
                    indent);
}

// Every field and schedule line exactly as typed.
std::string JsonTexts(const PlanInput& input, const std::string& indent) {
  const CalcRequest& r = input.request;
  JsonMembers members;
  const std::pair<const char*, const std::string*> texts[] = {
      {"game", &r.game}, {"planet", &r.planet}, {"name", &r.name}, {"variant", &r.variant},
      {"turn", &r.turn}, {"size", &r.size},     {"res", &r.res},   {"pop", &r.pop},
      {"col", &r.col},   {"ind", &r.ind},       {"cap", &r.cap},
  };
  // The pointers refer to the fields of the caller's input, so no text is copied before it is
  // converted.
  for (const auto& [key, text] : texts) members.emplace_back(key, JsonString(*text));
  std::vector<std::string> lines;
  // Unlike JsonSchedule, this keeps empty lines and comments, so a line's place in the array
  // matches the line numbers given there.
  for (const std::string& line : input.schedule) lines.push_back(JsonString(line));
  members.emplace_back("schedule", JsonArray(lines, indent + "  "));
  return JsonObject(members, indent);
}

// The inputs read as the run reads them, then the texts they were read from.
std::string JsonInputs(const PlanInput& input) {
  const CalcRequest& r = input.request;
  const RunStart start = ReadRunStart(r);
  const PlanetState& s = start.state;
  // The inputs are a member of the outermost object, which stands at no indent, so their closing
  // brace stands at two spaces and the nested objects at four.
  const std::string indent = "  ";
  return JsonObject(
      {
          {"game", JsonString(r.game)},
          {"planet", std::to_string(SpinValue(r.planet))},
          {"name", JsonString(TidyPlanetName(r.name))},
          {"variant", std::to_string(SpinValue(r.variant))},
          {"turn", std::to_string(start.startTurn)},
          {"size", ExactNumber(s.Size)},
          {"res", ExactNumber(s.Res)},
          {"pop", ExactNumber(s.Pop)},
          {"col", ExactNumber(s.COL)},
          {"ind", ExactNumber(s.IND)},
          {"cap", ExactNumber(s.CAP)},
          {"terraforming", start.terraforming ? "true" : "false"},
          {"max_size_planet", ExactNumber(start.maxSizePlanet)},
          {"schedule", JsonSchedule(input.schedule, indent + "  ")},
          {"texts", JsonTexts(input, indent + "  ")},
      },
      indent);
}

std::string JsonSummary(const Summary& s) {
  return JsonObject(
      {
          {"full_build_turn", JsonTurn(s.full_build_turn)},
          {"terraforming_end_turn", JsonTurn(s.terraforming_end_turn)},
          {"terraforming_end", JsonTextOrNull(s.terraforming_end)},
          {"stop", JsonTextOrNull(s.stop)},
          {"rows", std::to_string(s.rows)},
          {"total_production", ExactNumber(s.total_production)},
          {"final", JsonRow(s.final)},
      },
      "  ");
}

}  // namespace

std::string ExactNumber(double value) {
  // The shortest exact text of a double has at most 24 characters, as in -2.2250738585072014e-308,
  // so the conversion cannot run out of room and its error code is not read.
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // std::to_chars writes no terminating zero; the end it returns sets the length. 1.0 gives "1"
  // and 0.1 gives "0.1".
  return std::string(buffer, result.ptr);
}

std::string TrajectoryCsv(const Trajectory& trajectory, std::optional<std::int32_t> until) {
  const std::size_t rows = RowsUpTo(trajectory, until);
  std::string out = kTrajectoryCsvHeader;
  out += kCrLf;
  // 120 bytes a row is only an estimate that saves reallocations; longer rows still fit, as the
  // string grows.
  out.reserve(rows * 120);
  for (std::size_t k = 0; k < rows; ++k) AppendCsvRow(out, trajectory.rows[k]);
  return out;
}

std::string TrajectoryJson(const PlanInput& input, const Trajectory& trajectory,
                           std::optional<std::int32_t> until) {
  // The summary's row count also bounds the loop below, so the summary and the listed rows end at
  // the same turn.
  const Summary summary = Summarize(trajectory, until);
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(summary.rows));
  for (int k = 0; k < summary.rows; ++k) rows.push_back(JsonRow(trajectory.rows[k]));
  return JsonObject(
             {
                 {"inputs", JsonInputs(input)},
                 {"until", JsonTurn(until)},
                 {"summary", JsonSummary(summary)},
                 {"rows", JsonArray(rows, "  ")},
             },
             "") +
         "\n";
}

}  // namespace tovrask
