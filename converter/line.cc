#include "converter/line.h"

#include <cstddef>

namespace converter {

bool Line::read_values(platform::InStream& capture) {
  const std::size_t length = capture.read_line(bytes_, kSize);
  if (length == 0) return false;
  std::memset(bytes_ + length + 1, '\0', kSize - length - 1);
  return true;
}

int Line::find(char c, int from) const {
  if (!holds(from)) return kNoPosition;
  const char* found = std::strchr(bytes_ + from, c);
  return found != nullptr ? static_cast<int>(found - bytes_) : kNoPosition;
}

}  // namespace converter
