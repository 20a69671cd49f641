#include <cstring>

#include "platform/console_text.h"

namespace platform {

// What the operator typed goes out byte for byte: the console and the files
// take the bytes the command line gave, and a byte is a column.

TypedText TypedText::for_stream(std::FILE*) { return {}; }

std::size_t TypedText::encode(const char*& text, char* out) const {
  std::size_t used = 0;
  while (*text != '\0' && used < kPieceSize) out[used++] = *text++;
  return used;
}

bool TypedText::write_to_console(const char*) const { return false; }

std::size_t typed_width(const char* word) { return std::strlen(word); }

}  // namespace platform
