#pragma once

#include "platform/entry_point.h"
#include "platform/std_streams.h"

namespace platform {

// The steps of every tool's program_main() (entry_point.h), for its run
// `Tool`: an object made with the console's two streams, whose
// run(argc, argv, settings...) is the whole run and gives its exit status.
// `settings` are what the tool takes from its environment, read before the
// run starts.
template <typename Tool, typename... Settings>
int run_tool(int argc, char** argv, const Settings&... settings) {
  // 1. The console and the run, with its files and buffers. Kept off the
  //    stack, where the probes that guard against stack clashes would touch
  //    every page of their buffers before the run has read a byte.
  static StdStreams console;
  static Tool tool(console.out(), console.err());
  // 2. The command line, the files and the tool's work.
  const auto status = tool.run(argc, argv, settings...);
  // 3. Write out whatever the console still holds. The exit status tells
  //    which step of the run failed; a tool whose product is the console's
  //    (tesmark's grid) has flushed it and told its failure already, and
  //    the others' product is their file.
  console.finish();
  return status;
}

}  // namespace platform
