#pragma once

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
 public:
  explicit Scan(const Line& line, int position = 0)
      : line_(line),
        position_(position),
        blanks_(line.blanks()),
        line_ends_(line.line_ends()),
        field_ends_(blanks_ | line_ends_) {}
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
  void skip_blanks() {
    if (position_ < 0) return;
    const int end = window_end(kSkipWindow);
    const int column = (~field_ends_).first(position_, end);
    position_ = column < end ? column : kNoPosition;
  }

  // Moves to the first column from here through here + 19 that holds a
  // blank, or to kNoPosition. It does not stop at the end of the line, so it
  // can find the first blank after the line's NUL.
  void find_blank() {
    if (position_ < 0) return;
    const int end = window_end(kFindWindow);
    const int column = blanks_.first(position_, end);
    position_ = column < end ? column : kNoPosition;
  }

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
    copy_run_to(field_ends_.first(position_, Line::kSize), false, command);
  }

  // Copies up to the line's LF or NUL, blanks included.
  void copy_rest_of_line(Command& command) {
    if (!Line::holds(position_)) return;
    copy_run_to(line_ends_.first(position_, Line::kSize), false, command);
  }

  // Copies up to the next blank, but at most 20 characters.
  void copy_first_field(Command& command) { copy_to_blank(kFirstFieldLimit, command); }

 private:
  // The windows of the node displays the scans were made for; both are cut
  // off where the line buffer ends.
  static constexpr int kSkipWindow = 21;
  static constexpr int kFindWindow = 20;
  static constexpr int kFirstFieldLimit = 20;

  int window_end(int width) const {
    return position_ + width < Line::kSize ? position_ + width : Line::kSize;
  }

  // Copies up to the next blank, at most `limit` characters, and notes
  // whether a line end came along.
  void copy_to_blank(int limit, Command& command) {
    if (!Line::holds(position_)) return;
    const int end = limit < Line::kSize - position_ ? position_ + limit : Line::kSize;
    const int column = blanks_.first(position_, end);
    copy_run_to(column, line_ends_.first(position_, column) < column, command);
  }

  // The run found, from here up to `column`, copied whole.
  void copy_run_to(int column, bool line_end, Command& command) {
    command.append(line_.bytes() + position_, column - position_, line_end);
    position_ = column;
  }

  const Line& line_;
  int position_;
  ColumnSet blanks_;
  ColumnSet line_ends_;
  // Where a field ends: a blank or a line end.
  ColumnSet field_ends_;
};

}  // namespace converter
