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
        chars_(line.characters()),
        columns_(line.scan_columns()),
        first_word_end_(columns_.first_word_end),
        position_(position) {}
  // A scan holds on to its line, which must outlive it.
  explicit Scan(const Line&& line, int position = 0) = delete;

  int position() const { return position_; }
  void move_to(int column) { position_ = column; }
  // False once a scan found nothing.
  bool found() const { return position_ != kNoPosition; }
  // The byte at the scan position, or `ahead` columns past it (NUL where
  // there is none).
  char here(int ahead = 0) const {
    const int column = position_ + ahead;
    return static_cast<unsigned>(column) < static_cast<unsigned>(chars_.count) ? chars_.at[column]
                                                                               : line_.at(column);
  }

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
    command.store(here());
    ++position_;
  }

  // Copies up to the next blank; the line's LF and NUL are copied like any
  // other byte, so a field that ends the line brings its LF along.
  void copy_until_blank(Command& command) { copy_to_blank(Line::kSize, command); }

  // Copies up to the next blank, NUL or LF.
  void copy_field(Command& command) {
    if (!Line::holds(position_)) return;
    // In the first word of a line that ends there, every column from the
    // line's end on ends a field: one is always found.
    const int column = in_first_word()
                           ? position_ + __builtin_ctzll(columns_.field_ends.words[0] >> position_)
                           : columns_.field_ends.first(position_, Line::kSize);
    copy_run_to(column, chars_.at, Command::Run::kText, command);
  }

  // Copies up to the line's LF or NUL, blanks included. From past the
  // line's characters the run is fill, which the line buffer alone holds.
  void copy_rest_of_line(Command& command) {
    if (!Line::holds(position_)) return;
    const int column = first(columns_.line_ends);
    copy_run_to(column, column <= chars_.count ? chars_.at : line_.bytes(), Command::Run::kText,
                command);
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
    // Nearly every run ends before the line's first line end; one that
    // starts past it (after a NUL the line held) is searched. One that takes
    // the end along needs what only the line buffer holds past it.
    const int first_end = columns_.first_end;
    const bool line_end =
        column > first_end && (position_ <= first_end || first(columns_.line_ends) < column);
    copy_run_to(column, line_end ? line_.bytes() : chars_.at,
                line_end ? Command::Run::kWithLineEnd : Command::Run::kText, command);
  }

  // The run found, from here up to `column`, copied whole from `bytes`.
  void copy_run_to(int column, const char* bytes, Command::Run run, Command& command) {
    command.append(bytes + position_, column - position_, run);
    position_ = column;
  }

  const Line& line_;
  const LineCharacters chars_;  // where they stand for as long as the scan lasts
  const ScanColumns& columns_;
  // Kept here, where no store into a command can change it.
  const unsigned first_word_end_;
  int position_;
};

}  // namespace converter
