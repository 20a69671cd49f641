#pragma once

#include <initializer_list>

#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/out_stream.h"

namespace platform {

// Standard output and standard error as text streams, so that messages end
// in CR LF on every host. Standard error is flushed after every message and
// flushes standard output first, which keeps the two in the order written
// when they share a terminal or a file. A program makes one, for the whole
// of its run; a console pipe that its reader has closed is then a write
// failure of the console like any other, not the end of the process.
class StdStreams {
 public:
  StdStreams();
  StdStreams(const StdStreams&) = delete;
  StdStreams& operator=(const StdStreams&) = delete;

  OutStream& out() { return out_; }
  OutStream& err() { return err_; }

  // Writes out whatever the two still hold; false if standard output could
  // not be written.
  bool finish();

 private:
  OutStream out_;
  OutStream err_;
};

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
