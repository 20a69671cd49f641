// tesmark: prints the password grid of a node's parameter save file.

#include "platform/tool_main.h"
#include "pwdtable/tesmark.h"

int program_main(int argc, char** argv) {
  return platform::run_tool<pwdtable::Tesmark>(argc, argv);
}
