// CSV and JSON of a run, from its trajectory and summary.
#include "engine/export.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "text/cp1251.h"

namespace tovrask {
namespace {

constexpr const char* kCrLf = "\r\n";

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
  for (char c : Cp1251ToUtf8(cp1251)) {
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

std::string JsonInputs(const PlanInput& input) {
  const CalcRequest& r = input.request;
  std::string out = "{";
  const std::pair<const char*, const std::string*> texts[] = {
      {"game", &r.game}, {"planet", &r.planet}, {"name", &r.name}, {"variant", &r.variant},
      {"turn", &r.turn}, {"size", &r.size},     {"res", &r.res},   {"pop", &r.pop},
      {"col", &r.col},   {"ind", &r.ind},       {"cap", &r.cap},
  };
  for (const auto& [key, text] : texts)
    out += "\n    \"" + std::string(key) + "\": " + JsonString(*text) + ",";
  out += std::string("\n    \"terraforming\": ") + (r.terraforming ? "true" : "false") + ",";
  out += "\n    \"max_size_planet\": " + ExactNumber(r.maxSizePlanet) + ",";
  out += "\n    \"schedule\": [";
  for (std::size_t k = 0; k < input.schedule.size(); ++k) {
    out += (k == 0 ? "\n      " : ",\n      ") + JsonString(input.schedule[k]);
  }
  out += input.schedule.empty() ? "]" : "\n    ]";
  return out + "\n  }";
}

std::string JsonSummary(const Summary& s) {
  return "{\n    \"full_build_turn\": " + JsonTurn(s.full_build_turn) +
         ",\n    \"terraforming_end_turn\": " + JsonTurn(s.terraforming_end_turn) +
         ",\n    \"terraforming_end\": " + JsonTextOrNull(s.terraforming_end) +
         ",\n    \"stop\": " + JsonTextOrNull(s.stop) +
         ",\n    \"rows\": " + std::to_string(s.rows) +
         ",\n    \"total_production\": " + ExactNumber(s.total_production) +
         ",\n    \"final\": " + JsonRow(s.final) + "\n  }";
}

}  // namespace

std::string ExactNumber(double value) {
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string TrajectoryCsv(const Trajectory& trajectory) {
  std::string out = kTrajectoryCsvHeader;
  out += kCrLf;
  out.reserve(trajectory.rows.size() * 120);
  for (const TrajectoryRow& row : trajectory.rows) AppendCsvRow(out, row);
  return out;
}

std::string TrajectoryJson(const PlanInput& input, const Trajectory& trajectory) {
  std::string out = "{\n  \"inputs\": " + JsonInputs(input) +
                    ",\n  \"summary\": " + JsonSummary(Summarize(trajectory)) + ",\n  \"rows\": [";
  for (std::size_t k = 0; k < trajectory.rows.size(); ++k) {
    out += (k == 0 ? "\n    " : ",\n    ") + JsonRow(trajectory.rows[k]);
  }
  return out + "\n  ]\n}\n";
}

}  // namespace tovrask
