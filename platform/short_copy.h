#pragma once

#include <cstddef>
#include <cstring>

namespace platform {

// Copies `count` bytes as std::memcpy does, for the runs of a line, which
// are short: compiled in place as two moves of 1, 2, 4, 8 or 16 bytes each
// (more for runs over 32), where memcpy would be a call and GCC's own
// expansion of a copy it knows to be short is a rep movs, slow for a few
// bytes even on CPUs with fast string instructions. The two ranges must
// not overlap; no byte outside them is read or written.
inline void copy_short(char* to, const char* from, std::size_t count) {
  if (count >= 16) {
    for (std::size_t at = 0; at + 16 < count; at += 16) std::memcpy(to + at, from + at, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + count - 2, from + count - 2, 2);
  } else if (count == 1) {
    *to = *from;
  }
}

}  // namespace platform
