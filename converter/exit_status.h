#pragma once

#include "platform/failure.h"

// How a run of the capture converter ends, and the message that goes with
// each failure. Each status has one cause, or one family of causes that the
// operator handles alike.

namespace converter {

enum ExitStatus : int {
  kSuccess = 0,
  // Too few arguments, or the capture or the reload file cannot be opened.
  kCannotStart = 1,
  // A "mode" or "parm" line is not followed by the line(s) with its values.
  kMissingValuesLine = 2,
  // The capture could not be read to its end, or the reload file could not
  // be written in full; or the answer to --help or --version not written.
  kInputOutputError = 3,
  // A locked route line, marked "!", has no ":" before its call sign.
  kRouteWithoutColon = 4,
};

using Failure = platform::Failure<ExitStatus>;

// On standard error.
inline constexpr Failure kCannotOpenInput{kCannotStart, "Cannot open input file.\n"};
inline constexpr Failure kCannotOpenOutput{kCannotStart, "Cannot open output file.\n"};
// On standard error, after the summary. The write failure also follows the
// message of a run that a translator ended, keeping that run's status.
inline constexpr Failure kReadFailed{kInputOutputError, "Error reading input file.\n"};
inline constexpr Failure kWriteFailed{kInputOutputError, "Error writing output file.\n"};
// On standard error, with the host's reason: the answer to --help or
// --version did not reach standard output.
inline constexpr Failure kAnswerNotWritten{kInputOutputError, "ravlin: write error: %s\n"};

// On standard output; the run ends without its summary.
inline constexpr Failure kModeValuesMissing{
    kMissingValuesLine, "mode rcd failure, missing 1st rcd after 'mode' string\n"};
inline constexpr Failure kFirstParmValuesMissing{
    kMissingValuesLine, "parm rcd failure, missing 1st rcd after 'parm' string\n"};
inline constexpr Failure kSecondParmValuesMissing{
    kMissingValuesLine, "parm rcd failure, missing 2nd rcd after 'parm' string\n"};
// With the line itself, as read.
inline constexpr Failure kRouteColonMissing{
    kRouteWithoutColon, "Route record missing : delimiter, aborting......\n%s\n"};

}  // namespace converter
