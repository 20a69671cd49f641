#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/in_stream.h"

namespace pwdtable {

// One line piece and its NUL: a longer line arrives as several pieces, and
// each is examined as a line of its own.
inline constexpr std::size_t kReadBufferSize = 128;
// The value of the latest Password line and its NUL. The key and the "="
// take 9 of a piece's 127 characters, so a value always fits.
inline constexpr std::size_t kPasswordSize = 128;

// Reads the parameter save file to its end, or to its first read error,
// keeping the value of the last Password line and counting the Password
// lines. The caller tells a read error by the stream's failed().
void scan_for_password(platform::InStream& file);

// Examines one line piece (NUL-terminated): if it is a Password line, its
// value replaces the password and the count grows. True if it was one.
bool take_password_line(const char* piece);

// The password as the last Password line gave it, without its line end.
const char* password_value();
std::int16_t password_line_count();

// Back to the start-of-run values: no password, no Password line seen.
void reset_password_scan();

}  // namespace pwdtable
