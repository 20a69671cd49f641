#pragma once

#include <initializer_list>

#include "platform/file_identity.h"
#include "platform/out_stream.h"

namespace platform {

// Standard output and standard error as text streams, so that messages end
// in CR LF on every host. Standard error is flushed after every message and
// flushes standard output first, which keeps the two in the order written
// when they share a terminal or a file.
OutStream& std_out();
OutStream& std_err();

// True when either of two console streams writes into one of `inputs`, the
// files a tool reads (a terminal never counts): the tool must then stop
// before it writes anything there, or it would read its own messages, or
// leave them in its input. `message` has then gone to `first`, or to
// `second` where `first` is the one that writes into an input; to neither
// when both do.
bool console_feeds_back(OutStream& first, OutStream& second,
                        std::initializer_list<FileIdentity> inputs, const char* message);

// Writes out whatever the standard streams still hold; false if standard
// output could not be written.
bool finish_std_streams();

}  // namespace platform
