#pragma once

#include <cstring>
#include <string_view>

#include "platform/out_stream.h"

namespace platform {

// True when `message` holds no "%" but, at most once, as "%s".
constexpr bool holds_at_most_one_detail(const char* message) {
  int details = 0;
  for (const char* at = message; *at != '\0'; ++at) {
    if (*at != '%') continue;
    if (at[1] != 's') return false;
    ++details;
    ++at;
  }
  return details <= 1;
}

// A failure the operator is told about: how the run ends, and the message
// that says why. Each tool tables its own (its exit_status.h); every one of
// them reaches the operator through report(). A message may hold one "%s",
// which stands for what it names: a file as typed (a Typed), a line as
// read. A message with any other "%", or a second "%s", which report()
// would print as it stands, does not compile.
template <typename Status>
struct Failure {
  consteval Failure(Status failure_status, const char* failure_message)
      : status(failure_status), message(failure_message) {
    if (!holds_at_most_one_detail(failure_message)) {
      throw "a failure's message holds at most one %s, and no other %";
    }
  }

  Status status;
  const char* message;
};

// Writes `message` to `to`, with `detail` (a piece that OutStream::print()
// takes) in place of its "%s", character for character: a "%" in a file
// name is just a character.
template <typename Detail>
void print_message(OutStream& to, const char* message, const Detail& detail) {
  const char* const place = std::strstr(message, "%s");
  if (place == nullptr) {
    to.print(message);
    return;
  }
  // Printed in pieces, as one call, so that standard error still takes the
  // whole message in one write.
  to.print(std::string_view(message, static_cast<std::size_t>(place - message)), detail, place + 2);
}

// Tells the operator of `failure` on `to` and gives its status, so that a
// step ends with `return report(err, kSomeFailure);`.
template <typename Status, typename Detail = const char*>
Status report(OutStream& to, const Failure<Status>& failure, const Detail& detail = "") {
  print_message(to, failure.message, detail);
  return failure.status;
}

}  // namespace platform
