#pragma once

#include "platform/out_stream.h"

namespace platform {

// What `--version` prints for `program`: its name, the package and its
// release, the copyright and the licence, as the build knows them.
void print_version(OutStream& out, const char* program);

}  // namespace platform
