#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "converter/column_set.h"
#include "platform/in_stream.h"

namespace converter {

// What a scan or a search gives when it finds nothing. It is not a column:
// a scan that starts from it finds nothing either.
inline constexpr int kNoPosition = -1;

// The capture line under work: at most 79 characters, its LF when the whole
// line fitted, and a NUL. Every byte after the NUL is what the buffer was
// filled with before the line was read over it: NUL on the first line of a
// capture, blank on every later one, NUL on a values line (nothing the line
// before left is kept). The scans, which look past the NUL, rely on that.
//
// Where the bytes that the tests and the scans look for stand in the whole
// buffer is found once, as the line is read: the blanks, the line ends (LF
// and NUL) and the first bytes of the words the tests look for anywhere in
// a line. Every test and every scan of the line then searches those sets.
class Line {
 public:
  static constexpr int kSize = 80;

  // Reads the next line of the capture for the main loop; false at the end
  // of the capture or on a read error.
  bool read(platform::InStream& capture) {
    const char after_end = later_line_ ? ' ' : '\0';
    later_line_ = true;
    return read_over(capture, after_end);
  }

  // Reads the line that holds the values of a "mode" or "parm" line over
  // this one. Nothing the line before left after its end is kept, so that
  // no character of an earlier line can pass for a value of this one.
  bool read_values(platform::InStream& capture) { return read_over(capture, '\0'); }

  // The line up to its NUL.
  const char* text() const { return bytes_; }
  // The whole buffer, what lies after the NUL included.
  const char* bytes() const { return bytes_; }

  // Where the whole buffer holds a blank, a line end (LF or NUL) or either.
  const ScanColumns& scan_columns() const { return columns_; }
  // The columns before the line's first LF or NUL that hold the first byte
  // of a word the line tests look for anywhere.
  const ColumnSet& word_starts() const { return word_starts_; }

  // The byte at `column`, or NUL for a column outside the buffer (such as
  // kNoPosition), so that no scan or copy ever reaches past the buffer.
  char at(int column) const { return holds(column) ? bytes_[column] : '\0'; }
  static bool holds(int column) { return column >= 0 && column < kSize; }

  // True when the buffer holds `word` from `column` on, whatever the line's
  // end: a word that would reach past the buffer is not there.
  bool word_at(int column, std::string_view word) const {
    return holds(column) && word.size() <= static_cast<std::size_t>(kSize - column) &&
           std::memcmp(bytes_ + column, word.data(), word.size()) == 0;
  }

  // The eight bytes of the buffer from `column` on (at most kSize - 8), as
  // they stand in memory.
  std::uint64_t eight_bytes_at(int column) const {
    std::uint64_t eight;
    std::memcpy(&eight, bytes_ + column, sizeof eight);
    return eight;
  }

  // The column of the first `c` from column `from` up to the line's NUL, or
  // kNoPosition.
  int find(char c, int from = 0) const;

 private:
  // Reads a line with `after_end` in every byte after its NUL.
  bool read_over(platform::InStream& capture, char after_end);

  char bytes_[kSize] = {};
  ScanColumns columns_{};
  ColumnSet word_starts_{};
  // A line was read before: every later line is read over blanks.
  bool later_line_ = false;
};

}  // namespace converter
