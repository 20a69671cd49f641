#pragma once

#include "platform/out_stream.h"

namespace pwdtable {

// Ends the header line, leaves four empty lines and writes the column
// label line x0 to x9.
void write_column_labels(platform::OutStream& out);

// Writes the nine rows 0x to 8x, each after an empty line: the k-th
// character of the password in the cell numbered k, position 00 always
// empty, characters after the 89th left out.
void write_password_grid(platform::OutStream& out, const char* password);

}  // namespace pwdtable
