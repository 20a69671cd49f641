#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace helptext {

// Copies `count` bytes from `from` to `to`, leaving out every LF, and
// returns how many were copied. A CR LF line end becomes a lone CR, which is
// how the node separates the lines of its help text.
std::uint16_t remove_line_feeds(const unsigned char* from, std::uint16_t count, unsigned char* to);

// Tells the operator how many bytes of the help text area are left, or how
// many must be removed from the text; `length` counts the closing NUL.
void print_capacity_report(platform::OutStream& console, std::uint16_t length);

// Reads the help text file into the image buffer (so the code area must have
// been written already), prints the capacity report and writes the help text
// and its NUL after the code area, whole even when it is too large. False
// when the read or the write failed; after a failed read nothing is printed
// or written.
bool insert_help_text(platform::InStream& text, platform::OutStream& output,
                      platform::OutStream& console);

}  // namespace helptext
