#pragma once

#include "platform/failure.h"
#include "platform/out_stream.h"
#include "platform/stream_mode.h"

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

}  // namespace platform
