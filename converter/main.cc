// ravlin: turns a recorded capture of the node's displays into a reload file
// of node commands.

#include "converter/ravlin.h"
#include "platform/tool_main.h"

int program_main(int argc, char** argv) {
  return platform::run_tool<converter::Ravlin>(argc, argv);
}
