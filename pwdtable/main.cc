// tesmark: prints the password grid of a node's parameter save file.

#include "platform/std_streams.h"
#include "pwdtable/tesmark.h"

int main(int argc, char** argv) {
  // 1. The run: its parameter save file, all its own.
  //    Kept off the stack, where the probes that guard against stack clashes
  //    would touch every page of its buffer before the run has read a byte.
  static pwdtable::Tesmark tesmark(platform::std_out(), platform::std_err());
  // 2. Arguments, file, scan, header line and grid. It flushes standard
  //    output itself and says so on standard error if the table was lost.
  const pwdtable::ExitStatus status = tesmark.run(argc, argv);
  // 3. Write out whatever the standard streams still hold.
  platform::finish_std_streams();
  return status;
}
