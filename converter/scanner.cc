#include "converter/scanner.h"

namespace converter {

namespace {

// The windows of the node displays the scans were made for; both are cut
// off where the line buffer ends.
constexpr int kSkipWindow = 21;
constexpr int kFindWindow = 20;
constexpr int kFirstFieldLimit = 20;

bool is_line_end(char c) { return c == '\n' || c == '\0'; }

int window_end(int start, int width) {
  return start + width < Line::kSize ? start + width : Line::kSize;
}

}  // namespace

void Scan::skip_blanks() {
  if (position_ < 0) return;
  for (int column = position_; column < window_end(position_, kSkipWindow); ++column) {
    const char c = line_.at(column);
    if (c != ' ' && !is_line_end(c)) {
      position_ = column;
      return;
    }
  }
  position_ = kNoPosition;
}

void Scan::find_blank() {
  if (position_ < 0) return;
  for (int column = position_; column < window_end(position_, kFindWindow); ++column) {
    if (line_.at(column) == ' ') {
      position_ = column;
      return;
    }
  }
  position_ = kNoPosition;
}

void Scan::copy_char(Command& command) {
  if (!Line::holds(position_)) return;
  command.store(line_.at(position_));
  ++position_;
}

bool Scan::ends_copy(Stop stop, char c) {
  switch (stop) {
    case Stop::kBlank:
      return c == ' ';
    case Stop::kFieldEnd:
      return c == ' ' || is_line_end(c);
    case Stop::kLineEnd:
      return is_line_end(c);
  }
  return true;
}

// Finds where the copy ends, then copies the run before it in one go.
void Scan::copy_up_to(Stop stop, int limit, Command& command) {
  if (!Line::holds(position_)) return;
  const int end = limit < Line::kSize - position_ ? position_ + limit : Line::kSize;
  int column = position_;
  bool line_end = false;  // only a copy up to a blank takes one along
  for (; column < end; ++column) {
    const char c = line_.at(column);
    if (ends_copy(stop, c)) break;
    line_end = line_end || is_line_end(c);
  }
  command.append(line_.bytes() + position_, column - position_, line_end);
  position_ = column;
}

void Scan::copy_until_blank(Command& command) { copy_up_to(Stop::kBlank, Line::kSize, command); }
void Scan::copy_field(Command& command) { copy_up_to(Stop::kFieldEnd, Line::kSize, command); }
void Scan::copy_rest_of_line(Command& command) { copy_up_to(Stop::kLineEnd, Line::kSize, command); }
void Scan::copy_first_field(Command& command) {
  copy_up_to(Stop::kBlank, kFirstFieldLimit, command);
}

}  // namespace converter
