#pragma once

namespace converter {

// How a run of the capture converter ends. Each status has one cause, or
// one family of causes that the operator handles alike.
enum ExitStatus {
  kSuccess = 0,
  // Too few arguments, or the capture or the reload file cannot be opened.
  kCannotStart = 1,
  // A "mode" or "parm" line is not followed by the line(s) with its values.
  kMissingFollowOnLine = 2,
  // The capture could not be read to its end, or the reload file could not
  // be written in full.
  kInputOutputError = 3,
  // A locked route line, marked "!", has no ":" before its call sign.
  kRouteWithoutColon = 4,
};

}  // namespace converter
