#pragma once

#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "pwdtable/exit_status.h"

namespace pwdtable {

// What tesmark does with the parameter save file once it is open: the scan
// for its Password line, the checks after it, then the header line and the
// grid on `out`, and the flush that tells whether the table was written.
// The errors and the warning go to `err`. The file is its caller's, who
// opens and closes it.
ExitStatus print_password_table(platform::InStream& file, platform::OutStream& out,
                                platform::OutStream& err, const char* const* header_words,
                                int header_count);

}  // namespace pwdtable
