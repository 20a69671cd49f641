#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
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
  // A search from one of the first 64 columns that finds a column there
  // needs no test of `end` but the last: what it finds at or past `end`
  // gives `end`.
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

// The columns before `column`, for each column of the 80 and the end: a
// set that marks where one line's text ends is one load.
using ColumnsBeforeTable = std::array<ColumnSet, 81>;

constexpr ColumnsBeforeTable columns_before_table() {
  ColumnsBeforeTable sets{};
  for (std::size_t column = 0; column != sets.size(); ++column) {
    for (std::size_t before = 0; before != column; ++before) {
      sets[column].words[before / 64] |= std::uint64_t{1} << (before % 64);
    }
  }
  return sets;
}

inline constexpr ColumnsBeforeTable kColumnsBefore = columns_before_table();

inline ColumnSet columns_before(int column) {
  return kColumnsBefore[static_cast<std::size_t>(column)];
}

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

template <char... Bytes>
ColumnSet near_columns_holding(const char* bytes) {
  return {{block_holding<Bytes...>(bytes, 0) | block_holding<Bytes...>(bytes, 16) << 16 |
               block_holding<Bytes...>(bytes, 32) << 32,
           0}};
}

template <char... Bytes>
ColumnSet far_columns_holding(const char* bytes) {
  return {{block_holding<Bytes...>(bytes, 48) << 48, block_holding<Bytes...>(bytes, 64)}};
}

}  // namespace converter
