/*
 * Tests and edits the command line through argv[1] alone.
 */
#include "platform/command_line.h"

#include <cstring>

namespace platform {

bool is_sole_option(int argc, char** argv, const char* option, int operands) {
  return argc == 2 + operands && std::strcmp(argv[1], option) == 0;
}

void drop_end_of_options(int& argc, char**& argv) {
  if (argc < 2 || std::strcmp(argv[1], "--") != 0) return;
  // Reuses the slot of "--", so later arguments stay in place.
  argv[1] = argv[0];
  ++argv;
  --argc;
}

}  // namespace platform
