#pragma once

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

// What the host asks of its standard streams before they are ours, once, as
// a StdStreams is made: POSIX hosts keep a closed console pipe from ending
// the process; Windows keeps its C runtime's text rules off them.
void prepare_standard_streams();

}  // namespace platform
