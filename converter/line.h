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
// line fitted, and a NUL, in the 80-byte line buffer. Every byte after the
// NUL is what the buffer was filled with before the line was read over it:
// NUL on the first line of a capture, blank on every later one, NUL on a
// values line (nothing the line before left is kept). The scans, which
// look past the NUL, rely on that.
//
// Most lines of a capture pass no test. A line is tested where the reader
// left it, in the capture's own buffer where it could, and is stored in the
// line buffer only once it is to be translated or traced; where the bytes
// that the tests look for stand is found as the line is read, and where
// those that the scans stop at stand as it is stored, each once. Every
// test and every scan then searches those sets.
class Line {
 public:
  static constexpr int kSize = 80;
  // How many bytes past the buffer bytes() keeps readable.
  static constexpr int kReadablePast = 16;

  // Reads the next line of the capture for the main loop; false at the end
  // of the capture or on a read error.
  bool read(platform::InStream& capture) {
    after_end_ = next_after_end_;
    next_after_end_ = ' ';
    return read_from(capture);
  }

  // Reads the line that holds the values of a "mode" or "parm" line over
  // this one, and stores it. Nothing the line before left after its end is
  // kept, so that no character of an earlier line can pass for a value of
  // this one.
  bool read_values(platform::InStream& capture) {
    after_end_ = '\0';
    if (!read_from(capture)) return false;
    store();
    return true;
  }

  // Stores the line read in the line buffer, and finds where the bytes that
  // the scans stop at stand. What follows needs it done once.
  void store() {
    if (!stored_) store_in_buffer();
  }

  // The line up to its NUL, once stored.
  const char* text() const { return bytes_; }
  // The whole buffer, what lies after the NUL included, once stored; and
  // kReadablePast bytes past it that belong to no line.
  const char* bytes() const { return bytes_; }

  // Where the whole buffer holds a blank, a line end (LF or NUL) or either,
  // once stored.
  const ScanColumns& scan_columns() const { return columns_; }
  // How many characters the line holds, its LF not counted: every column
  // from there on holds its LF, its NUL or what follows them.
  int character_count() const { return known_; }
  // The columns before the line's first LF or NUL that hold the mark of a
  // word the line tests look for anywhere.
  const ColumnSet& word_marks() const { return word_marks_; }

  // The byte at `column` of the buffer, or NUL for a column outside it
  // (such as kNoPosition), so that no scan or copy ever reaches past the
  // buffer; once stored.
  char at(int column) const { return holds(column) ? bytes_[column] : '\0'; }
  static bool holds(int column) { return column >= 0 && column < kSize; }

  // True when the line holds `word` from `column` on: a word that would
  // reach past the line's characters, or its first NUL, is not there. The
  // line is looked at where it was read: what follows the characters of a
  // piece of a longer line there is the next piece's, not the NUL that ends
  // it in the buffer.
  bool word_at(int column, std::string_view word) const {
    return column >= 0 && column + static_cast<int>(word.size()) <= known_ &&
           std::memcmp(chars() + column, word.data(), word.size()) == 0;
  }

  // The byte at `column` (a column of the buffer) where the line was read:
  // one of its characters, or one that stands in no word.
  char read_byte(int column) const { return chars()[column]; }

  // The eight bytes from `column` on (at most kSize - 8) where the line was
  // read, as they stand in memory: its characters, then bytes that stand
  // in no word.
  std::uint64_t eight_bytes_at(int column) const {
    std::uint64_t eight;
    std::memcpy(&eight, chars() + column, sizeof eight);
    return eight;
  }

  // The column of the first `c` from column `from` up to the line's NUL, or
  // kNoPosition; once stored.
  int find(char c, int from = 0) const;

 private:
  // Reads a line to be stored with `after_end` in every byte after its NUL.
  bool read_from(platform::InStream& capture);
  void store_in_buffer();
  void find_scan_columns(const char* chars, bool may_hold_nul);
  // Where the line's characters are: in the line buffer once stored,
  // before that where the reader left them, in the capture's buffer, whose
  // lookahead keeps kSize bytes from them readable until the next read.
  const char* chars() const { return stored_ ? bytes_ : in_place_; }

  // The line buffer, and past it bytes that are never part of a line, so
  // that a copy of whole blocks from any column (Command::append()) reads
  // within the array.
  char bytes_[kSize + kReadablePast] = {};
  const char* in_place_ = nullptr;
  // The line's characters but its LF; with the LF and the NUL, its length.
  int known_ = 0;
  int length_ = 0;
  char after_end_ = '\0';
  bool stored_ = true;
  ScanColumns columns_{};
  ColumnSet word_marks_{};
  // What follows the next line that the main loop reads: NUL after the
  // first, blanks after every later one.
  char next_after_end_ = '\0';
};

}  // namespace converter
