#pragma once

#include <cstdint>

#include "platform/out_stream.h"

namespace pwdtable {

// The sum over the words of (length + 1): each word is printed with one
// blank after it, and takes the columns that platform::typed_width() says.
// It stops at the largest 16-bit value rather than wrap round, which would
// turn a very long header into thousands of blanks.
std::int16_t header_width(const char* const* words, int count);

// Writes line 1 of the table without its line end: the header words
// centred on an 80-column line, each followed by one blank. With no words
// the line holds 40 blanks.
void write_header_line(platform::OutStream& out, const char* const* words, int count);

}  // namespace pwdtable
