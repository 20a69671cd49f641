// ravlin: turns a recorded capture of the node's displays into a reload file
// of node commands.

#include "converter/ravlin.h"
#include "platform/entry_point.h"
#include "platform/std_streams.h"

int program_main(int argc, char** argv) {
  // 1. The console and the run, with its capture and reload file. Kept off
  //    the stack, where the probes that guard against stack clashes would
  //    touch every page of their buffers before the run has read a byte.
  static platform::StdStreams console;
  static converter::Ravlin ravlin(console.out(), console.err());
  // 2. The command line, the two opens and the conversion.
  const converter::ExitStatus status = ravlin.run(argc, argv);
  // 3. Write out whatever the console still holds. A failure to write it is
  //    not reported: the reload file is what ravlin is run for.
  console.finish();
  return status;
}
