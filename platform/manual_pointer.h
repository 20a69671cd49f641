#pragma once

#include "platform/out_stream.h"

namespace platform {

// The last line of `program --help`: where its manual is, as a reader on
// this host finds it. That is the manual page, program(1), but for the
// Windows package, which holds each manual as the text file program.txt
// beside the program (cmake/WindowsPackage.cmake).
void print_manual_pointer(OutStream& out, const char* program);

}  // namespace platform
