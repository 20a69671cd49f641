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
  // 64 on a line on which no scan from one of the first 64 columns stops
  // past them, other than at the end of the buffer: the line's NUL stands
  // before column 63, and so does the first blank after it where blanks
  // follow it. A scan from there then needs the first word alone. 0 on any
  // other line.
  unsigned first_word_end;
};

// Where the bytes that a line's tests and scans look for stand in the 80
// bytes of a line buffer at `bytes`: every column in a few operations for
// each 16 of them, after which a search for the first such column from a
// given one is a search for a bit, not a walk along the columns. The near
// columns are the first 48, where nearly every line of a capture ends; the
// far ones the other 32.
inline constexpr int kNearColumns = 48;

template <char... Bytes>
std::uint64_t block_holding(const char* bytes, int first) {
  return static_cast<std::uint64_t>(platform::byte_positions<Bytes...>(bytes + first));
}

// The columns of the first word, of those before `known`, that hold one of
// `Bytes`; the near columns alone where they hold all of those.
template <char... Bytes>
std::uint64_t first_word_holding(const char* bytes, int known) {
  std::uint64_t found = block_holding<Bytes...>(bytes, 0) |
                        block_holding<Bytes...>(bytes, 16) << 16 |
                        block_holding<Bytes...>(bytes, 32) << 32;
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
