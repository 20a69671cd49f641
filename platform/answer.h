#pragma once

#include <optional>
#include <type_traits>

#include "platform/command_line.h"
#include "platform/failure.h"
#include "platform/manual_pointer.h"
#include "platform/out_stream.h"
#include "platform/stream_mode.h"
#include "platform/version.h"

namespace platform {

// What follows on `out` is an answer of the tool's own (its help, its
// version, an image sum), not one of the node's texts: its lines end as the
// host's own text does.
inline void start_answer(OutStream& out) { out.set_mode(kHostText); }

// Writes out the answer a program gave on `out` (its help, its version, an
// image sum): one that does not reach it is no success, so that a script
// that takes it never takes nothing for it. Gives `written`, or tells
// `failure` on `err` with the host's reason in place of its "%s" and gives
// its status.
template <typename Status>
Status finish_answer(OutStream& out, OutStream& err, Status written,
                     const Failure<Status>& failure) {
  if (out.flush()) return written;
  return report(err, failure, out.failure());
}

// What a tool answers of its own accord: its name, as --version and the
// pointer to its manual give it, the status of an answer written, and the
// failure of one that did not reach standard output.
template <typename Status>
struct Answers {
  const char* program;
  Status answered;
  Failure<Status> not_written;
};
template <typename Status>
Answers(const char*, Status, Failure<Status>) -> Answers<Status>;

// A version that tells the release alone.
struct ReleaseAlone {};

// The opening of every run: `PROGRAM --help` and `PROGRAM --version`, as the
// whole command line, are answered here on `out`, and the run ends with the
// status given back. `help` is the tool's help text, or what prints it on
// the stream it is given; the manual's place follows it. `more_of_version`,
// where given, prints what the tool's version tells after the release, on
// the stream it is given, and gives back a status where the run is to end
// with it (a refusal of its own) instead of the answer's. For any other
// command line nothing is answered, and "--" as its first argument is taken
// out of it (command_line.h): the rest is the run's own.
template <typename Status, typename Help, typename MoreOfVersion = ReleaseAlone>
std::optional<Status> answer_help_or_version(int& argc, char**& argv, OutStream& out,
                                             OutStream& err, const Answers<Status>& answers,
                                             const Help& help,
                                             const MoreOfVersion& more_of_version = {}) {
  if (is_sole_option(argc, argv, "--help")) {
    start_answer(out);
    if constexpr (std::is_invocable_v<const Help&, OutStream&>) {
      help(out);
    } else {
      out.print(help);
    }
    print_manual_pointer(out, answers.program);
    return finish_answer(out, err, answers.answered, answers.not_written);
  }
  if (is_sole_option(argc, argv, "--version")) {
    start_answer(out);
    print_version(out, answers.program);
    if constexpr (!std::is_same_v<MoreOfVersion, ReleaseAlone>) {
      if (const std::optional<Status> refused = more_of_version(out)) return refused;
    }
    return finish_answer(out, err, answers.answered, answers.not_written);
  }
  drop_end_of_options(argc, argv);
  return std::nullopt;
}

}  // namespace platform
