#pragma once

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

// `program --help`: its help text, printed from `pieces`, and then where its
// manual is, as an answer that finish_answer() sees out.
template <typename Status, Printable... Pieces>
Status answer_help(OutStream& out, OutStream& err, const char* program, Status written,
                   const Failure<Status>& failure, const Pieces&... pieces) {
  start_answer(out);
  out.print(pieces...);
  print_manual_pointer(out, program);
  return finish_answer(out, err, written, failure);
}

// `program --version`, for a tool whose version tells no more than
// print_version() does.
template <typename Status>
Status answer_version(OutStream& out, OutStream& err, const char* program, Status written,
                      const Failure<Status>& failure) {
  start_answer(out);
  print_version(out, program);
  return finish_answer(out, err, written, failure);
}

}  // namespace platform
