#include "platform/manual_pointer.h"

namespace platform {

// The manual page, where man finds it.
void print_manual_pointer(OutStream& out, const char* program) {
  out.print("See ", program, "(1).\n");
}

}  // namespace platform
