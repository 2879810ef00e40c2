// The exit status of a process in which AddressSanitizer or
// UndefinedBehaviorSanitizer found a fault. `make sanitize` gives it to both
// (ASAN_OPTIONS and UBSAN_OPTIONS exitcode=86), so that a test that starts a
// child process never takes a finding in the child for one of the child's own
// statuses, such as tovrask-calc's 1 for an error.
#pragma once

namespace tovrask::testing {

inline constexpr int kSanitizerExitCode = 86;

}  // namespace tovrask::testing
