#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "converter/column_set.h"
#include "platform/in_stream.h"

namespace converter {

// A line's characters where the line was read, `count` of them at `at`,
// for its tests. What follows them there stands in no word: the CR or LF
// that ends the line, or its line end in the buffer; after a piece of a
// longer line, the next piece's characters.
struct LineCharacters {
  const char* at;
  int count;

  // True when the line holds `word` from `column` on: a word that would
  // reach past the characters, or the line's first NUL, is not there.
  bool word_at(int column, std::string_view word) const {
    return column >= 0 && column + static_cast<int>(word.size()) <= count &&
           std::memcmp(at + column, word.data(), word.size()) == 0;
  }
  char byte(int column) const { return at[column]; }
  // The bytes of a `Word` from `column` on (at most 72), as they stand.
  template <typename Word>
  Word bytes_at(int column) const {
    Word held;
    std::memcpy(&held, at + column, sizeof held);
    return held;
  }
};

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
// Most lines of a capture pass no test. A line is tested and translated
// where the reader left it, in the capture's own buffer where it could.
// Where the bytes that the tests look for stand is found as it is read;
// where those that the scans stop at stand, when a scan first asks. Every
// test and every scan then searches those sets. The line is stored in the
// line buffer only when something asks for what follows its characters
// there: its text, a trace, a copy that runs past its end.
class Line {
 public:
  static constexpr int kSize = 80;
  // How many bytes past the buffer bytes() keeps readable.
  static constexpr int kReadablePast = 16;

  // Reads the next line for the main loop; false at the end of the capture
  // or on a read error.
  bool read(platform::InStream& capture) {
    after_end_ = next_after_end_;
    next_after_end_ = ' ';
    return read_from(capture);
  }
  // Reads the values line of a "mode" or "parm" line over this one, over
  // NULs: no character of an earlier line can pass for one of its values.
  bool read_values(platform::InStream& capture) {
    after_end_ = '\0';
    return read_from(capture);
  }

  // The line up to its NUL.
  const char* text() const { return bytes(); }
  // The whole buffer, what lies after the NUL included, and kReadablePast
  // bytes past it that belong to no line.
  const char* bytes() const {
    if (!stored_) store_in_buffer();
    return bytes_;
  }
  // Where the line's characters stand: in the line buffer once stored,
  // before that in the capture's buffer, whose lookahead keeps kSize +
  // kReadablePast bytes from them readable until the next read.
  const char* chars() const { return stored_ ? bytes_ : in_place_; }
  LineCharacters characters() const { return {chars(), known_}; }

  // Where the whole buffer holds a blank, a line end (LF or NUL) or either.
  const ScanColumns& scan_columns() const {
    if (!scans_found_) find_scan_columns(Nuls::kNone);
    return columns_;
  }
  // The columns before the line's first LF or NUL that hold the mark of a
  // word the line tests look for anywhere.
  const ColumnSet& word_marks() const { return word_marks_; }

  // The byte at `column` of the buffer, or NUL for a column outside it
  // (such as kNoPosition), so that no scan or copy reaches past the buffer.
  char at(int column) const {
    if (!holds(column)) return '\0';
    if (column < known_ || stored_) return chars()[column];
    return column < length_ ? '\n' : column == length_ ? '\0' : after_end_;
  }
  static bool holds(int column) { return column >= 0 && column < kSize; }

  // The column of the first `C` from column `from` up to the line's NUL, or
  // kNoPosition.
  template <char C>
  int find(int from = 0) const {
    if (!holds(from)) return kNoPosition;
    if (stored_) return found_in_text(std::strchr(bytes_ + from, C));
    // A line taken in place holds no NUL: its text is its characters.
    const ColumnSet holding = known_ <= kNearColumns
                                  ? ColumnSet{{first_word_holding<C>(in_place_, known_), 0}}
                                  : columns_holding<C>(in_place_);
    const int column = holding.first(from, known_);
    return column < known_ ? column : kNoPosition;
  }

 private:
  bool read_from(platform::InStream& capture);
  int found_in_text(const char* found) const {
    return found != nullptr ? static_cast<int>(found - bytes_) : kNoPosition;
  }
  // Kept out of line: asked for by few of the lines that are translated.
  [[gnu::noinline, gnu::cold]] void store_in_buffer() const;
  // Whether the line's characters may hold a NUL: not those of a line
  // taken in place.
  enum class Nuls { kNone, kMaybe };
  void find_scan_columns(Nuls line_nuls) const;

  // The line buffer, and past it bytes that are never part of a line, so
  // that a copy of whole blocks from any column (Command::append()) reads
  // within the array. It and the scans' sets are filled when first asked
  // for, which changes nothing the line holds.
  mutable char bytes_[kSize + kReadablePast] = {};
  const char* in_place_ = nullptr;
  // The line's characters but its LF; with the LF and the NUL, its length.
  int known_ = 0;
  int length_ = 0;
  char after_end_ = '\0';
  mutable bool stored_ = true;
  mutable bool scans_found_ = false;
  mutable ScanColumns columns_{};
  ColumnSet word_marks_{};
  // What follows the next line that the main loop reads: NUL after the
  // first, blanks after every later one.
  char next_after_end_ = '\0';
};

}  // namespace converter
