#pragma once

#include <cstring>

#include "line_buffer.h"
#include "platform/byte_groups.h"

namespace converter {

// The node command under construction, as NUL-terminated text. The reload
// line adds an LF in place, so a command holds at most 68 characters; what a
// translator would put beyond that is dropped, which cuts the command short
// instead of writing past the buffer.
constexpr int kCommandSize = 70;
constexpr int kLongestCommand = kCommandSize - 2;

extern char command[kCommandSize];

// Where the next character of the command goes. It may run past the longest
// command; characters stored there are dropped.
extern int command_position;

// The length of the finished command, as finish_command() left it, and
// whether a line end (LF or NUL) was copied into it from the line. Only a
// copy from the line can bring one, so the common command's text is known
// without a search for its end.
extern int command_length;
extern bool command_holds_line_end;

// Blanks the whole buffer, eight bytes at a time with the last group
// overlapping the one before it. A plain memset() of the buffer becomes,
// merged with the word copied over its start, a string instruction whose
// start-up costs more than these few stores.
inline void fill_with_blanks() {
  static_assert(kCommandSize > platform::kGroupSize);
  constexpr platform::Group kBlanks = platform::kGroupOnes * ' ';
  for (int at = 0; at + static_cast<int>(platform::kGroupSize) <= kCommandSize;
       at += static_cast<int>(platform::kGroupSize)) {
    platform::store_group(command + at, kBlanks);
  }
  platform::store_group(command + kCommandSize - platform::kGroupSize, kBlanks);
}

// Fills the buffer with blanks and puts `word`, its trailing blank(s)
// included, at the start. A column skipped later so shows as a blank.
// Inline, so that the length of the literal word folds.
inline void start_command(const char* word) {
  fill_with_blanks();
  command[kCommandSize - 1] = '\0';
  int length = static_cast<int>(std::strlen(word));
  std::memcpy(command, word, static_cast<std::size_t>(length));
  command_position = length;
  command_holds_line_end = false;
}

// Stores `c` at the command position and moves on.
inline void store_char(char c) {
  if (command_position < kLongestCommand) command[command_position] = c;
  ++command_position;
}

// Moves the command position on by one, leaving the blank that is there.
inline void skip_column() { ++command_position; }

// Copies the character at the scan position into the command, moving both
// positions on. From outside the line buffer it copies nothing.
inline void copy_char() {
  if (!in_line_buffer(scan_position)) return;
  char c = line[scan_position];
  if (c == '\n' || c == '\0') command_holds_line_end = true;
  store_char(c);
  ++scan_position;
}

// Copies up to the next blank; the line's LF and NUL are copied like any
// other byte, so a field that ends the line brings its LF along.
void copy_until_blank();

// Copies up to the next blank, NUL or LF.
void copy_field();

// Copies up to the line's LF or NUL, blanks included.
void copy_rest_of_line();

// Copies up to the next blank, but at most 20 characters.
void copy_first_field();

// Ends the command's text at the command position and records its length.
void finish_command();

void reset_command_buffer();

}  // namespace converter
