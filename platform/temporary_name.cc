/*
 * Builds the hidden name, cutting the original early enough that kUniqueEnding can still follow.
 */
#include "platform/temporary_name.h"

#include <cstring>

namespace platform {

namespace {

constexpr char kHidden = '.';
constexpr char kNew[] = ".new";

// True when `byte` continues a character of UTF-8 rather than beginning one.
bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80; }

}  // namespace

TemporaryName::TemporaryName(const char* name, std::size_t longest) {
  // The dot, ".new" and the unique ending without their NULs: 1 + 4 + 7 = 12, so a limit of 255
  // keeps 243 bytes.
  const std::size_t around = 1 + sizeof kNew - 1 + sizeof kUniqueEnding - 1;
  if (longest <= around || longest >= kPathSize) {
    text_[0] = '\0';
    return;
  }
  std::size_t kept = std::strlen(name);
  if (kept > longest - around) {
    kept = longest - around;
    while (kept > 0 && continues_character(name[kept])) --kept;
  }
  text_[0] = kHidden;
  std::memcpy(text_ + 1, name, kept);
  // Its size counts the NUL, which ends the text.
  std::memcpy(text_ + 1 + kept, kNew, sizeof kNew);
  fits_ = true;
}

}  // namespace platform
