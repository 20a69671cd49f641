#pragma once

#include "converter/exit_status.h"
#include "platform/out_stream.h"

namespace converter {

// The whole run from the command line: `ravlin infile outfile [debug]`, or
// `ravlin --help` or `--version`. Messages go to `out`, the failures to
// open, read or write a file to `err`.
ExitStatus run(int argc, char** argv, platform::OutStream& out, platform::OutStream& err);

}  // namespace converter
