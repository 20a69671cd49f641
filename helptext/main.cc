// quidor: gives image part 2 of the node firmware a new help text.

#include <cstdlib>

#include "helptext/image_sum_setting.h"
#include "helptext/quidor.h"
#include "platform/entry_point.h"
#include "platform/std_streams.h"

int program_main(int argc, char** argv) {
  // 1. The console and the run, with its files, the image and the help
  //    text. Kept off the stack, where the probes that guard against stack
  //    clashes would touch every page of their buffers before the run has
  //    read a byte.
  static platform::StdStreams console;
  static helptext::Quidor quidor(console.out(), console.err());
  // 2. The command line, the three opens and the new image part 2, with
  //    the image sum the operator set, if any.
  const helptext::ExitStatus status =
      quidor.run(argc, argv, std::getenv(helptext::kImageSumVariable));
  // 3. Write out whatever the console still holds. The exit status tells
  //    which step of the run failed; the console itself has no status of
  //    its own.
  console.finish();
  return status;
}
