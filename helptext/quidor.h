#pragma once

#include <cstdint>

#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace helptext {

// One whole run of `quidor bin_infile bin_outfile new_textfile`: the banner,
// the checks of the command line and of `image_sum_setting` (the value of
// QUIDOR_IMAGE_SUM, or null), the three opens, then program_image. Also
// `quidor --image-sum FILE`, `quidor --help` and `quidor --version`. Every
// message goes to `console`; only when that writes into one of the files
// read does the refusal go to `err`. Returns the exit status; every stream
// the run opened is closed when it returns, as the process exit would.
int run(int argc, char** argv, const char* image_sum_setting, platform::OutStream& console,
        platform::OutStream& err);

// The work on already open streams: reads the image and holds it to
// `expected_sum`, writes its code area to `output` and the help text from
// `text` after it, then closes `output` and `text`. Returns the exit status.
int program_image(platform::InStream& image, platform::OutStream& output, platform::InStream& text,
                  std::uint16_t expected_sum, platform::OutStream& console);

// Puts the module's state back as it is at program start, so that a test or
// a fuzzer can make one run after another in one process.
void reset_state();

}  // namespace helptext
