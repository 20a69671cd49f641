#include "line_buffer.h"

#include <cstring>

namespace converter {

char line[kLineSize];
int scan_position;

bool read_capture_line(platform::InStream& capture) {
  return capture.read_line(line, kLineSize) > 0;
}

bool read_follow_on_line(platform::InStream& capture) {
  std::size_t length = capture.read_line(line, kLineSize);
  if (length == 0) return false;
  std::memset(line + length + 1, '\0', kLineSize - length - 1);
  return true;
}

void blank_line() { std::memset(line, ' ', kLineSize); }

void reset_line_buffer() {
  std::memset(line, '\0', kLineSize);
  scan_position = 0;
}

}  // namespace converter
