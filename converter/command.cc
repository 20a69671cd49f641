#include "converter/command.h"

#include <cstddef>

namespace converter {

void Command::append(const char* from, int count, bool line_end) {
  if (line_end) holds_line_end_ = true;
  if (position_ < kLongest) {
    const int kept = count < kLongest - position_ ? count : kLongest - position_;
    std::memcpy(bytes_ + position_, from, static_cast<std::size_t>(kept));
  }
  position_ += count;
}

std::size_t Command::add_line_end() {
  const std::size_t text_end = std::strlen(bytes_);
  bytes_[text_end] = '\n';
  bytes_[text_end + 1] = '\0';
  return text_end + 1;
}

}  // namespace converter
