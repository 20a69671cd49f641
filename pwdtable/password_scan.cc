#include "pwdtable/password_scan.h"

#include <cstring>

namespace pwdtable {

namespace {

constexpr char kKey[] = "Password";
constexpr std::size_t kKeyLength = sizeof kKey - 1;

char read_buffer[kReadBufferSize];
char password[kPasswordSize];
std::int16_t password_lines = 0;

}  // namespace

bool take_password_line(const char* piece) {
  // Case counts, and the key must start the piece: " Password" or
  // "password" is some other setting.
  if (std::strncmp(piece, kKey, kKeyLength) != 0) return false;
  const char* value = piece + kKeyLength;
  // Whatever stands between the key and the "=" is part of the key's
  // spelling ("Passwords = x" counts too); without any "=" the value is empty.
  value += std::strcspn(value, "=");
  if (*value == '=') ++value;
  while (*value == ' ') ++value;
  // The line end is not part of the password: one cell per password
  // character, so that no row of the grid is ever broken.
  std::size_t length = std::strcspn(value, "\n");
  // A piece from the scan never comes near this; a longer string handed in
  // directly must still not overrun the password.
  if (length >= kPasswordSize) length = kPasswordSize - 1;
  std::memcpy(password, value, length);
  password[length] = '\0';
  // Only "none" and "more than one" matter, and both stay true if the count
  // stops at its largest value instead of wrapping round to 0.
  if (password_lines < INT16_MAX) ++password_lines;
  return true;
}

void scan_for_password(platform::InStream& file) {
  password_lines = 0;
  while (!file.at_end() && !file.failed()) {
    // Nothing delivered means the end or a read error: the loop test sees it.
    if (file.read_line(read_buffer, sizeof read_buffer) == 0) continue;
    // Examined as a string: a stray NUL byte, which no save file should
    // hold, ends the piece where it stands.
    take_password_line(read_buffer);
  }
}

const char* password_value() { return password; }

std::int16_t password_line_count() { return password_lines; }

void reset_password_scan() {
  std::memset(read_buffer, 0, sizeof read_buffer);
  std::memset(password, 0, sizeof password);
  password_lines = 0;
}

}  // namespace pwdtable
