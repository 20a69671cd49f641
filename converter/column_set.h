#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/byte_positions.h"

namespace converter {

// A set of columns of the line buffer, as bits: column c is bit c % 64 of
// word c / 64.
struct ColumnSet {
  std::uint64_t words[2];

  ColumnSet operator|(const ColumnSet& other) const {
    return {{words[0] | other.words[0], words[1] | other.words[1]}};
  }
  ColumnSet operator&(const ColumnSet& other) const {
    return {{words[0] & other.words[0], words[1] & other.words[1]}};
  }
  ColumnSet operator~() const { return {{~words[0], ~words[1]}}; }

  // The first column of the set from `from` (0 to the end of the buffer)
  // up to `end` (`from` or more, at most the end of the buffer), or `end`.
  int first(int from, int end) const {
    if (from < 64) {
      const std::uint64_t ahead = words[0] >> from;
      if (ahead != 0) return std::min(from + std::countr_zero(ahead), end);
      from = 64;
    }
    if (from >= end) return end;
    const std::uint64_t ahead = words[1] >> (from - 64);
    return ahead != 0 ? std::min(from + std::countr_zero(ahead), end) : end;
  }
};

// The columns before `column` (0 to 63) of the first word.
inline std::uint64_t first_word_before(int column) { return (std::uint64_t{1} << column) - 1; }

// The columns before `column` (0 to the end of the buffer and one more).
inline ColumnSet columns_before(int column) {
  if (column < 64) return {{first_word_before(column), 0}};
  return {{~std::uint64_t{0}, first_word_before(column - 64)}};
}

// Where the bytes that a scan stops at stand in a line: its blanks, its
// line ends (LF and NUL), both together, the ends of its fields, and the
// other bytes, its characters.
struct ScanColumns {
  ColumnSet blanks;
  ColumnSet line_ends;
  ColumnSet field_ends;
  ColumnSet characters;
  // 64 where a scan from the first 64 columns stops in them or at the end
  // of the buffer: the line's NUL, and the first blank after it, stand
  // before column 63. 0 on any other line.
  unsigned first_word_end;
  int first_end;  // the line's first line end
};

// Where the bytes that a line's tests and scans look for stand in the 80
// bytes at `bytes`: a few operations for each 16 columns, after which a
// search is one for a bit. Nearly every line of a capture ends in the first
// 48, the near columns.
inline constexpr int kNearColumns = 48;

template <char... Bytes>
std::uint64_t block_holding(const char* bytes, int first) {
  return static_cast<std::uint64_t>(platform::byte_positions<Bytes...>(bytes + first));
}

// The columns of the first word that hold one of `Bytes`, of the blocks
// that the first `known` columns reach (the first two at least).
template <char... Bytes>
std::uint64_t first_word_holding(const char* bytes, int known) {
  std::uint64_t found = block_holding<Bytes...>(bytes, 0) | block_holding<Bytes...>(bytes, 16)
                                                                << 16;
  if (known > 32) found |= block_holding<Bytes...>(bytes, 32) << 32;
  if (known > kNearColumns) found |= block_holding<Bytes...>(bytes, 48) << 48;
  return found;
}

// The columns of the whole buffer that hold one of `Bytes`.
template <char... Bytes>
ColumnSet columns_holding(const char* bytes) {
  return {{block_holding<Bytes...>(bytes, 0) | block_holding<Bytes...>(bytes, 16) << 16 |
               block_holding<Bytes...>(bytes, 32) << 32 | block_holding<Bytes...>(bytes, 48) << 48,
           block_holding<Bytes...>(bytes, 64)}};
}

}  // namespace converter
