#pragma once

// Eight characters at a time: a group of them in a 64-bit word, its lowest
// byte the first character on every host, and the tests on it that the
// text rules and the converter's line searches share.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

using Group = std::uint64_t;
constexpr std::size_t kGroupSize = 8;
constexpr Group kGroupOnes = 0x0101010101010101u;
constexpr Group kGroupLowBits = 0x7f7f7f7f7f7f7f7fu;
constexpr Group kGroupHighBits = 0x8080808080808080u;

inline Group load_group(const char* at) {
  Group group = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&group, at, kGroupSize);
  } else {
    for (std::size_t i = 0; i < kGroupSize; ++i) {
      group |= Group{static_cast<unsigned char>(at[i])} << (8 * i);
    }
  }
  return group;
}

inline void store_group(char* at, Group group) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &group, kGroupSize);
  } else {
    for (std::size_t i = 0; i < kGroupSize; ++i) at[i] = static_cast<char>(group >> (8 * i));
  }
}

// The high bit of every byte of `group` that is `c`, and no other bit. Each
// byte is tested on its own (no borrow runs into the next), so the set is
// exact, not only its lowest member.
inline Group bytes_equal(Group group, char c) {
  Group x = group ^ (kGroupOnes * static_cast<unsigned char>(c));
  return ~(((x & kGroupLowBits) + kGroupLowBits) | x) & kGroupHighBits;
}

// The high bit of every byte of `group` below `limit`, which is at most
// 0x80, and no other bit; exact as bytes_equal().
inline Group bytes_below(Group group, unsigned char limit) {
  return ~((group | kGroupHighBits) - kGroupOnes * limit) & ~group & kGroupHighBits;
}

// The position in its group of the byte whose high bit is the lowest set
// bit of `bytes`, which must not be 0.
inline std::size_t first_byte(Group bytes) {
  return static_cast<std::size_t>(std::countr_zero(bytes)) / 8;
}

// The mask of the bytes below the one whose high bit is the lowest set bit
// of `bytes`; all of them when `bytes` is 0.
inline Group bytes_below_first(Group bytes) { return ((bytes & (Group{0} - bytes)) >> 7) - 1; }

// The mask of the first `count` bytes of a group; all of them for a whole
// group or more.
inline Group first_bytes(int count) {
  return count >= static_cast<int>(kGroupSize) ? ~Group{0} : (Group{1} << (8 * count)) - 1;
}

}  // namespace platform
