#pragma once

#include "out_stream.h"

namespace platform {

// Standard output and standard error as text streams, so that messages end
// in CR LF on every host. Standard error is flushed after every message and
// flushes standard output first, which keeps the two in the order written
// when they share a terminal or a file.
OutStream& std_out();
OutStream& std_err();

// Writes out whatever the standard streams still hold; false if standard
// output could not be written.
bool finish_std_streams();

}  // namespace platform
