#pragma once

namespace pwdtable {

// How a run of tesmark ended, as the operator's batch files see it. Each
// failure has a status of its own, and its message stands beside it.
enum ExitStatus : int {
  kSuccess = 0,            // grid printed, perhaps after the warning below
  kUsage = 1,              // no file name given; the usage text (tesmark.cc)
  kCannotOpen = 2,         // kCannotOpenMessage
  kReadError = 3,          // kReadErrorMessage
  kNoPassword = 4,         // kNoPasswordMessage
  kCannotWriteOutput = 5,  // kCannotWriteOutputMessage
};

// Takes the file name as typed, in place of %s.
inline constexpr char kCannotOpenMessage[] = "Error - Cannot open file '%s' for reading\n";
inline constexpr char kReadErrorMessage[] = "Error in reading from input file.\n";
inline constexpr char kNoPasswordMessage[] = "Error - No password entry found in file.\n";
// A grid that never reached its printer or file is no success.
inline constexpr char kCannotWriteOutputMessage[] = "Error - Cannot write to standard output.\n";

// Not a failure: the run goes on with the last Password line and ends in 0.
inline constexpr char kMultiplePasswordsWarning[] =
    "Warning - Multiple passwords in file. Last one used.\n";

}  // namespace pwdtable
