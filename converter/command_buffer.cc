/*
 * Builds a command over a buffer of blanks, dropping what is appended past kLongest, then puts an
 * LF over its first NUL.
 */
#include "converter/command_buffer.h"

#include <cstddef>

namespace converter {

void Command::start(const char* word) {
  std::memset(bytes_, ' ', kSize);
  bytes_[kSize - 1] = '\0';
  const std::size_t length = std::strlen(word);
  std::memcpy(bytes_, word, length);
  position_ = static_cast<int>(length);
}

void Command::append(const char* from, int count) {
  if (position_ < kLongest) {
    const int kept = count < kLongest - position_ ? count : kLongest - position_;
    std::memcpy(bytes_ + position_, from, static_cast<std::size_t>(kept));
  }
  // Dropped characters count too: from 66, appending five keeps two and leaves 71.
  position_ += count;
}

std::size_t Command::add_line_end() {
  const std::size_t length = std::strlen(bytes_);
  bytes_[length] = '\n';
  bytes_[length + 1] = '\0';
  return length + 1;
}

}  // namespace converter
