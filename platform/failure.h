#pragma once

#include "platform/out_stream.h"

namespace platform {

// A failure the operator is told about: how the run ends, and the message
// that says why. Each tool tables its own (its exit_status.h); every one of
// them reaches the operator through report(). A message may hold one "%s",
// which stands for what it names: a file as typed, a line as read.
template <typename Status>
struct Failure {
  Status status;
  const char* message;
};

// Writes `message` to `to`, with `detail` in place of its "%s", character
// for character: a "%" in a file name is just a character.
void print_message(OutStream& to, const char* message, const char* detail);

// Tells the operator of `failure` on `to` and gives its status, so that a
// step ends with `return report(err, kSomeFailure);`.
template <typename Status>
Status report(OutStream& to, const Failure<Status>& failure, const char* detail = "") {
  print_message(to, failure.message, detail);
  return failure.status;
}

}  // namespace platform
