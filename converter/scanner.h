#pragma once

#include "converter/command_buffer.h"
#include "converter/line_buffer.h"

namespace converter {

// A walk along one line that builds one command from it: the scan position,
// the column from which the next character is taken, and the scans and copy
// rules that move it. Only blank, LF and NUL mean anything to them.
class Scan {
 public:
  explicit Scan(const Line& line, int position = 0) : line_(line), position_(position) {}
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
  void skip_blanks();
  // Moves to the first column from here through here + 19 that holds a
  // blank, or to kNoPosition. It does not stop at the end of the line, so it
  // can find the first blank after the line's NUL.
  void find_blank();

  // Copies the character here into `command`, moving both on. From outside
  // the line buffer it copies nothing.
  void copy_char(Command& command);
  // Copies up to the next blank; the line's LF and NUL are copied like any
  // other byte, so a field that ends the line brings its LF along.
  void copy_until_blank(Command& command);
  // Copies up to the next blank, NUL or LF.
  void copy_field(Command& command);
  // Copies up to the line's LF or NUL, blanks included.
  void copy_rest_of_line(Command& command);
  // Copies up to the next blank, but at most 20 characters.
  void copy_first_field(Command& command);

 private:
  // What ends a copy: a blank; a blank, NUL or LF; or a NUL or LF.
  enum class Stop { kBlank, kFieldEnd, kLineEnd };
  static bool ends_copy(Stop stop, char c);
  void copy_up_to(Stop stop, int limit, Command& command);

  const Line& line_;
  int position_;
};

}  // namespace converter
