// tesmark: prints the password grid of a node's parameter save file.

#include "platform/entry_point.h"
#include "platform/std_streams.h"
#include "pwdtable/tesmark.h"

int program_main(int argc, char** argv) {
  // 1. The console and the run, with its parameter save file. Kept off the
  //    stack, where the probes that guard against stack clashes would touch
  //    every page of their buffers before the run has read a byte.
  static platform::StdStreams console;
  static pwdtable::Tesmark tesmark(console.out(), console.err());
  // 2. Arguments, file, scan, header line and grid. It flushes standard
  //    output itself and says so on standard error if the table was lost.
  const pwdtable::ExitStatus status = tesmark.run(argc, argv);
  // 3. Write out whatever the standard streams still hold.
  console.finish();
  return status;
}
