#pragma once

#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace pwdtable {

// One run of tesmark: `tesmark filename [ header... ]`. Checks the
// arguments, opens the parameter save file by name and prints its password
// table on `out`; the usage text, the errors and the warning go to `err`.
// Returns the exit status (exit_status.h).
int run(int argc, char** argv, platform::OutStream& out, platform::OutStream& err);

// The work of a run on an already open parameter save file: the scan, the
// checks after it, the header line and the grid, then the flush of `out`
// that tells whether the table was written. Returns the exit status.
int print_password_table(platform::InStream& file, const char* const* header_words,
                         int header_count, platform::OutStream& out, platform::OutStream& err);

// Puts the module-level state back to its start-of-run values, so that
// another run can follow in the same process.
void reset_state();

}  // namespace pwdtable
