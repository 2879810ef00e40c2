// The message of the error that a call throws, for the tests of every folder:
// one comparison in place of a try block, a failure mark and a catch.
#pragma once

#include <string>

#include "text/errors.h"

namespace tovrask::testing {

inline constexpr const char* kNoError = "no error";

// The message of the TovraskError that `call` throws; "no error" when it
// returns. Any other exception goes on to the test, which then fails.
template <typename Call>
std::string ErrorOf(Call&& call) {
  try {
    call();
  } catch (const TovraskError& error) {
    return error.what();
  }
  return kNoError;
}

}  // namespace tovrask::testing
