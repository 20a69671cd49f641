#include "platform/manual_pointer.h"

namespace platform {

// The manual as a text file beside the program, as the package holds it.
void print_manual_pointer(OutStream& out, const char* program) {
  out.print("See ", program, ".txt.\n");
}

}  // namespace platform
