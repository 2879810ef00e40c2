// What the fuzz harnesses share.
//
// Data flow: libFuzzer hands each harness one input of bytes. A harness that
// needs several texts cuts the input at the separator line "@@" into its parts
// (a missing part is empty), feeds them to the core, and checks properties of
// what comes back. A broken property is a finding like a crash: FUZZ_CHECK
// prints what broke and aborts, and libFuzzer keeps the input that did it.
// Harnesses that touch files work in one private folder per process, removed
// at exit.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/common/test_files.h"

namespace tovrask::fuzz {

[[noreturn]] inline void Fail(const char* property, const std::string& detail = {}) {
  std::fprintf(stderr, "\nproperty broken: %s\n%s\n", property, detail.c_str());
  std::abort();
}

#define FUZZ_CHECK(condition, ...) \
  ((condition) ? void(0) : ::tovrask::fuzz::Fail(#condition __VA_OPT__(, ) __VA_ARGS__))

// How many lines the bytes hold, as a table counts them: CR LF, LF and CR
// each end one.
inline std::size_t LineCount(std::string_view bytes) {
  std::size_t lines = 1;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] == '\n' || (bytes[k] == '\r' && (k + 1 == bytes.size() || bytes[k + 1] != '\n')))
      ++lines;
  }
  return lines;
}

// The input cut at each line "@@" (the line ends around it go with it).
inline std::vector<std::string> SplitParts(const std::uint8_t* data, std::size_t size,
                                           std::size_t wanted) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kSeparator = "\n@@\n";
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() + 1 < wanted) {
    const std::size_t at = input.find(kSeparator, start);
    if (at == std::string_view::npos) break;
    parts.emplace_back(input.substr(start, at - start));
    start = at + kSeparator.size();
  }
  parts.emplace_back(input.substr(std::min(start, input.size())));
  parts.resize(wanted);
  return parts;
}

// A folder of this process's own, under TMPDIR (or /tmp), without a trailing '/'.
inline const std::string& PrivateFolder() {
  static const testing::TempFolder folder("tovrask-fuzz");
  static const std::string path = folder.path().substr(0, folder.path().size() - 1);
  return path;
}

// A text as C++ source would spell it, for the messages of broken properties.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      out += code;
    }
  }
  return out + "\"";
}

}  // namespace tovrask::fuzz
