#pragma once

#include <bit>
#include <cstdint>

#include "converter/column_set.h"
#include "converter/command.h"
#include "converter/line.h"

namespace converter {

// A walk along one line that builds one command from it: the scan position,
// the column from which the next character is taken, and the scans and copy
// rules that move it. Only blank, LF and NUL mean anything to them: the
// line found where each stands as it was read, and each rule is a search
// for the first of them in its window, defined here so that it is compiled
// into the translator that uses it.
class Scan {
  static_assert(Line::kReadablePast >= Command::kBlock && Line::kSize <= Command::kLongestRun);

 public:
  explicit Scan(const Line& line, int position = 0)
      : line_(line),
        columns_(line.scan_columns()),
        first_word_end_(columns_.first_word_end),
        position_(position) {}
  // A scan holds on to its line, which must outlive it.
  explicit Scan(const Line&& line, int position = 0) = delete;

  int position() const { return position_; }
  void move_to(int column) { position_ = column; }
  // False once a scan found nothing.
  bool found() const { return position_ != kNoPosition; }
  // The byte at the scan position (NUL where there is none).
  char here() const { return line_.at(position_); }

  // Moves to the first column from here through here + 20 that holds a
  // character other than blank, NUL or LF, or to kNoPosition. It passes
  // over a line's LF and NUL as if they were blanks.
  void skip_blanks() { position_ = first_within(columns_.characters, kSkipWindow); }

  // Moves to the first column from here through here + 19 that holds a
  // blank, or to kNoPosition. It does not stop at the end of the line, so it
  // can find the first blank after the line's NUL.
  void find_blank() { position_ = first_within(columns_.blanks, kFindWindow); }

  // Copies the character here into `command`, moving both on. From outside
  // the line buffer it copies nothing.
  void copy_char(Command& command) {
    if (!Line::holds(position_)) return;
    command.store(line_.bytes()[position_]);
    ++position_;
  }

  // Copies up to the next blank; the line's LF and NUL are copied like any
  // other byte, so a field that ends the line brings its LF along.
  void copy_until_blank(Command& command) { copy_to_blank(Line::kSize, command); }

  // Copies up to the next blank, NUL or LF.
  void copy_field(Command& command) {
    if (!Line::holds(position_)) return;
    copy_run_to(first(columns_.field_ends), false, command);
  }

  // Copies up to the line's LF or NUL, blanks included.
  void copy_rest_of_line(Command& command) {
    if (!Line::holds(position_)) return;
    copy_run_to(first(columns_.line_ends), false, command);
  }

  // Copies up to the next blank, but at most 20 characters.
  void copy_first_field(Command& command) { copy_to_blank(kFirstFieldLimit, command); }

 private:
  // The windows of the node displays the scans were made for; both are cut
  // off where the line buffer ends.
  static constexpr int kSkipWindow = 21;
  static constexpr int kFindWindow = 20;
  static constexpr int kFirstFieldLimit = 20;

  // Whether the scan position lies in the first word on a line whose scans
  // from there need that word alone; false for kNoPosition.
  bool in_first_word() const { return static_cast<unsigned>(position_) < first_word_end_; }

  // The first column of `set` from here through here + `width` - 1, within
  // the buffer, or kNoPosition.
  int first_within(const ColumnSet& set, int width) const {
    if (in_first_word()) {
      const std::uint64_t ahead = (set.words[0] >> position_) & ((std::uint64_t{1} << width) - 1);
      return ahead != 0 ? position_ + std::countr_zero(ahead) : kNoPosition;
    }
    if (position_ < 0) return kNoPosition;
    const int end = position_ + width < Line::kSize ? position_ + width : Line::kSize;
    const int column = set.first(position_, end);
    return column < end ? column : kNoPosition;
  }

  // The first column of `set` from here (a column of the buffer), or the
  // end of the buffer.
  int first(const ColumnSet& set) const {
    if (in_first_word()) {
      const std::uint64_t ahead = set.words[0] >> position_;
      return ahead != 0 ? position_ + std::countr_zero(ahead) : Line::kSize;
    }
    return set.first(position_, Line::kSize);
  }

  // Copies up to the next blank, at most `limit` characters, and notes
  // whether a line end came along.
  void copy_to_blank(int limit, Command& command) {
    if (!Line::holds(position_)) return;
    int column = first(columns_.blanks);
    if (column - position_ > limit) column = position_ + limit;
    copy_run_to(column, first(columns_.line_ends) < column, command);
  }

  // The run found, from here up to `column`, copied whole.
  void copy_run_to(int column, bool line_end, Command& command) {
    command.append(line_.bytes() + position_, column - position_, line_end);
    position_ = column;
  }

  const Line& line_;
  const ScanColumns& columns_;
  // Kept here, where no store into a command can change it.
  const unsigned first_word_end_;
  int position_;
};

}  // namespace converter
