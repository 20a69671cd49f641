// ravlin: turns a recorded capture of the node's displays into a reload file
// of node commands.

#include "converter/driver.h"
#include "platform/std_streams.h"

int main(int argc, char** argv) {
  // 1. The run: its capture and reload file, all its own. Kept off the
  //    stack, where the probes that guard against stack clashes would touch
  //    every page of its buffers before the run has read a byte.
  static converter::Ravlin ravlin(platform::std_out(), platform::std_err());
  // 2. The command line, the two opens and the conversion.
  const converter::ExitStatus status = ravlin.run(argc, argv);
  // 3. Write out whatever the console still holds. A failure to write it is
  //    not reported: the reload file is what ravlin is run for.
  platform::finish_std_streams();
  return status;
}
