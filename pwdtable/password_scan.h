#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/in_stream.h"

namespace pwdtable {

// One line piece and its NUL: a longer line arrives as several pieces, and
// each is examined as a line of its own.
inline constexpr std::size_t kReadBufferSize = 128;
// The value of the latest Password line and its NUL. The key and the "="
// take 9 of a piece's 127 characters, so a value always fits.
inline constexpr std::size_t kPasswordSize = 128;

// What a scan of a parameter save file found.
struct PasswordFound {
  // The password as the last Password line gave it, without its line end.
  char value[kPasswordSize] = {};
  // How many Password lines there were. Only "none" and "more than one"
  // matter, and both stay true as the count stops at its largest value
  // instead of wrapping round to 0.
  std::int16_t lines = 0;

  // Takes the value of one more Password line as the password: as much of
  // it as the password holds.
  void take(std::string_view password);
};

// Reads the parameter save file to its end, or to its first read error, and
// returns the value of the last Password line and the count of them. The
// caller tells a read error by the stream's failed().
PasswordFound scan_for_password(platform::InStream& file);

// The value of the line piece `piece` (NUL-terminated) without its line end,
// where it is a Password line; nothing where it is none.
std::optional<std::string_view> password_of(const char* piece);

}  // namespace pwdtable
