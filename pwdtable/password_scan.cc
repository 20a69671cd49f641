#include "pwdtable/password_scan.h"

#include <cstring>

namespace pwdtable {

namespace {

constexpr char kKey[] = "Password";
constexpr std::size_t kKeyLength = sizeof kKey - 1;

}  // namespace

std::optional<std::string_view> password_of(const char* piece) {
  // Case counts, and the key must start the piece: " Password" or
  // "password" is some other setting.
  if (std::strncmp(piece, kKey, kKeyLength) != 0) return std::nullopt;
  const char* value = piece + kKeyLength;
  // Whatever stands between the key and the "=" is part of the key's
  // spelling ("Passwords = x" counts too); without any "=" the value is empty.
  value += std::strcspn(value, "=");
  if (*value == '=') ++value;
  while (*value == ' ') ++value;
  // The line end is not part of the password: one cell per password
  // character, so that no row of the grid is ever broken.
  return std::string_view(value, std::strcspn(value, "\n"));
}

void PasswordFound::take(std::string_view password) {
  // A piece from the scan never comes near this; a longer string handed in
  // directly must still not overrun the password.
  const std::size_t length = password.size() < kPasswordSize ? password.size() : kPasswordSize - 1;
  std::memcpy(value, password.data(), length);
  value[length] = '\0';
  if (lines < INT16_MAX) ++lines;
}

PasswordFound scan_for_password(platform::InStream& file) {
  PasswordFound found;
  char piece[kReadBufferSize] = {};
  while (!file.at_end() && !file.failed()) {
    // Nothing delivered means the end or a read error: the loop test sees it.
    if (file.read_line(piece, sizeof piece) == 0) continue;
    // Examined as a string: a stray NUL byte, which no save file should
    // hold, ends the piece where it stands.
    if (const std::optional<std::string_view> password = password_of(piece)) found.take(*password);
  }
  return found;
}

}  // namespace pwdtable
