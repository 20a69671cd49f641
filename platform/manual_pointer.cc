/*
 * Prints one line naming a program's manual, its wording fixed at compile time.
 */
#include "platform/manual_pointer.h"

namespace platform {

void print_manual_pointer(OutStream& out, const char* program) {
#ifdef _WIN32
  out.print("See ", program, ".txt.\n");
#else
  out.print("See ", program, "(1).\n");
#endif
}

}  // namespace platform
