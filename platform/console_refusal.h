#pragma once

#include <initializer_list>

#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/out_stream.h"

// The console is never one of a run's files: a standard stream that writes
// into a file the run reads would have the run read its own messages back,
// and one that writes into its output would leave them in its product.

namespace platform {

// True when `stream` writes into one of `files`: the same file, other than
// a terminal or another character device, whose output is never read back.
bool writes_into(const OutStream& stream, std::initializer_list<FileIdentity> files);

// True when either console stream writes into one of `files`, the files a
// run works on: the run must stop before it writes anything there, or it
// would read its own messages back, or leave them in its product.
inline bool console_writes_into(const OutStream& out, const OutStream& err,
                                std::initializer_list<FileIdentity> files) {
  return writes_into(out, files) || writes_into(err, files);
}

// Refuses such a run: tells `failure` (with `detail` for its "%s") on
// `first`, or on `second` where `first` is one that writes into `files`, on
// neither when both do; gives its status.
template <typename Status, typename Detail = const char*>
Status report_clear_of(OutStream& first, OutStream& second,
                       std::initializer_list<FileIdentity> files, const Failure<Status>& failure,
                       const Detail& detail = "") {
  if (!writes_into(first, files)) {
    report(first, failure, detail);
  } else if (!writes_into(second, files)) {
    report(second, failure, detail);
  }
  return failure.status;
}

}  // namespace platform
