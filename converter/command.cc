/*
 * Ends a finished command with an LF at its first NUL, not at position_.
 */
#include "converter/command.h"

#include <cstddef>

namespace converter {

std::size_t Command::add_line_end() {
  const std::size_t text_end = std::strlen(bytes_);
  bytes_[text_end] = '\n';
  bytes_[text_end + 1] = '\0';
  return text_end + 1;
}

}  // namespace converter
