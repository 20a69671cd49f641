#pragma once

#include <cstring>
#include <string_view>

#include "platform/in_stream.h"

namespace converter {

// What a scan or a search gives when it finds nothing. It is not a column:
// a scan that starts from it finds nothing either.
inline constexpr int kNoPosition = -1;

// The capture line under work: at most 79 characters, its LF when the whole
// line fitted, and a NUL. What lies after the NUL is what the line before
// left there: NULs before the first line, blanks after every line the main
// loop has finished with. The scans, which look past the NUL, rely on that.
class Line {
 public:
  static constexpr int kSize = 80;

  // Reads the next line of the capture for the main loop; false at the end
  // of the capture or on a read error.
  bool read(platform::InStream& capture) { return capture.read_line(bytes_, kSize) > 0; }

  // Reads the line that holds the values of a "mode" or "parm" line over
  // this one. Whatever the line before left after its end is cleared, so
  // that no character of an earlier line can pass for a value of this one.
  bool read_values(platform::InStream& capture);

  // Blanks the whole buffer once the main loop is done with a line.
  void blank() { std::memset(bytes_, ' ', kSize); }

  // The line up to its NUL.
  const char* text() const { return bytes_; }
  // The whole buffer, what lies after the NUL included.
  const char* bytes() const { return bytes_; }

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

  // The column of the first `c` from column `from` up to the line's NUL, or
  // kNoPosition.
  int find(char c, int from = 0) const;

 private:
  char bytes_[kSize] = {};
};

}  // namespace converter
