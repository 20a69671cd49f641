#pragma once

#include "converter/exit_status.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace converter {

// 0 while an IP route line names Net/Rom as its interface, 1 while it names
// a Port; set before every call of translate_iproute().
extern int port_flag;

// The whole run from the command line: `ravlin infile outfile [debug]`.
// Messages go to `out`, the two open failures to `err`.
ExitStatus run(int argc, char** argv, platform::OutStream& out, platform::OutStream& err);

// Converts an open capture into an open reload file, then closes both and
// reports: the main loop and the end of a run.
ExitStatus convert(platform::InStream& capture, platform::OutStream& reload,
                   platform::OutStream& out, platform::OutStream& err, bool debug);

// Puts every piece of converter state back to its start-of-run value.
void reset_state();

// Writes the finished command as one line of the reload file.
void emit_command();

// The streams of the conversion under way, for the translators.
platform::InStream& capture();
platform::OutStream& console();

}  // namespace converter
