#pragma once

#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace quidor {

// One whole run of `quidor bin_infile bin_outfile new_textfile`: the banner,
// the checks of the command line, the three opens, then program_image.
// Every message goes to `console`. Returns the exit status; every stream
// the run opened is closed when it returns, as the process exit would.
int run(int argc, char** argv, platform::OutStream& console);

// The work on already open streams: reads and checks the image, writes its
// code area to `output` and the help text from `text` after it, then closes
// `output` and `text`. Returns the exit status.
int program_image(platform::InStream& image, platform::OutStream& output, platform::InStream& text,
                  platform::OutStream& console);

// Puts the module's state back as it is at program start, so that a test or
// a fuzzer can make one run after another in one process.
void reset_state();

}  // namespace quidor
