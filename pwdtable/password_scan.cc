#include "pwdtable/password_scan.h"

#include <cstring>

namespace pwdtable {

namespace {

constexpr char kKey[] = "Password";
constexpr std::size_t kKeyLength = sizeof kKey - 1;

}  // namespace

bool take_password_line(const char* piece, PasswordFound& found) {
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
  std::memcpy(found.value, value, length);
  found.value[length] = '\0';
  if (found.lines < INT16_MAX) ++found.lines;
  return true;
}

PasswordFound scan_for_password(platform::InStream& file) {
  PasswordFound found;
  char piece[kReadBufferSize] = {};
  while (!file.at_end() && !file.failed()) {
    // Nothing delivered means the end or a read error: the loop test sees it.
    if (file.read_line(piece, sizeof piece) == 0) continue;
    // Examined as a string: a stray NUL byte, which no save file should
    // hold, ends the piece where it stands.
    take_password_line(piece, found);
  }
  return found;
}

}  // namespace pwdtable
