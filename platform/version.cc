/*
 * Prints a program's name and version text, the latter joined at compile time from the build's
 * string literals.
 */
#include "platform/version.h"

#if !defined(NODETOOLS_VERSION) || !defined(NODETOOLS_COPYRIGHT)
#error "the build defines NODETOOLS_VERSION and NODETOOLS_COPYRIGHT"
#endif

namespace platform {

void print_version(OutStream& out, const char* program) {
  out.print(program, " (nodetools) " NODETOOLS_VERSION "\n" NODETOOLS_COPYRIGHT "\nLicense: MIT\n");
}

}  // namespace platform
