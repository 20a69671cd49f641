#pragma once

#include "platform/failure.h"

// Exit statuses of tesmark, as the operator's batch files see them, and the
// message that goes with each failure, all on standard error.

namespace pwdtable {

enum ExitStatus : int {
  kSuccess = 0,  // grid printed, perhaps after the warning below
  kUsage = 1,    // no file name given; the usage text (tesmark.cc)
  kCannotOpen = 2,
  kReadError = 3,
  kNoPassword = 4,
  kCannotWriteOutput = 5,
};

using Failure = platform::Failure<ExitStatus>;

// With the file name as typed in place of its %s.
inline constexpr Failure kOpenFailed{kCannotOpen, "Error - Cannot open file '%s' for reading\n"};
inline constexpr Failure kReadFailed{kReadError, "Error in reading from input file.\n"};
inline constexpr Failure kNoPasswordFound{kNoPassword,
                                          "Error - No password entry found in file.\n"};
// A grid that never reached its printer or file is no success.
inline constexpr Failure kOutputNotWritten{kCannotWriteOutput,
                                           "Error - Cannot write to standard output.\n"};
// Nor is the answer to --help or --version that did not; with the host's
// reason.
inline constexpr Failure kAnswerNotWritten{kCannotWriteOutput, "tesmark: write error: %s\n"};

// Not a failure: the run goes on with the last Password line and ends in 0.
inline constexpr char kMultiplePasswordsWarning[] =
    "Warning - Multiple passwords in file. Last one used.\n";

}  // namespace pwdtable
