#pragma once

// Descriptors as the POSIX pieces of the platform open them (file_open.h).

namespace platform {

// `descriptor`, moved above the standard three if it took the place of a
// closed one; -1 if that fails, and then it is closed.
int above_standard(int descriptor);

}  // namespace platform
