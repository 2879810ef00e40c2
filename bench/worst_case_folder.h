// The worst-case planet as data and as the variant folder auto-save leaves it:
// the settings file, the 100-line schedule and a result table of 302 rows.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "bench/worst_case.h"
#include "engine/request.h"
#include "engine/trajectory.h"

namespace tovrask::bench {

// The worst case's inputs without a date, checked to run its 302 rows.
inline PlanInput WorstCaseInput() {
  CalcRequest request = WorstCaseRequest();
  request.dateTime.clear();
  PlanInput input{request, WorstCaseSchedule()};
  if (RunTrajectory(input).rows.size() != 302) throw std::logic_error("not the worst case");
  return input;
}

inline void WriteBenchFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadBenchFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (!in) throw std::runtime_error("cannot read " + path);
  return bytes;
}

// The folder made, with the given settings file, the worst case's schedule and
// a table of 302 rows under its 14 header lines.
inline void WriteWorstCaseVariant(const std::string& folder, const std::string& settings) {
  std::string schedule;
  for (const std::string& line : WorstCaseSchedule()) schedule += line + "\r\n";
  std::string table;
  for (int row = 0; row < 302 + 14; ++row) {
    table += " 123 2500.00    0.00 1052.31  569.74    0.00  123.45    0.00\r\n";
  }
  std::filesystem::create_directories(folder);
  WriteBenchFile(folder + "Tovrask.ini", settings);
  WriteBenchFile(folder + "COL_CAP.txt", schedule);
  WriteBenchFile(folder + "Result.txt", table);
}

}  // namespace tovrask::bench
