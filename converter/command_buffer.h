#pragma once

#include <cstring>

#include "converter/line_buffer.h"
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
// command; characters stored there are dropped. The command only grows
// forward from the word start_command() put there, so every byte of the
// longest command from this position on is still the blank start_command()
// left; the copies rely on that.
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

namespace copy_detail {

using platform::Group;
constexpr int kGroup = static_cast<int>(platform::kGroupSize);
constexpr Group kBlanks = platform::kGroupOnes * ' ';

// What ends a copy: a blank; a blank, NUL or LF; or a NUL or LF.
enum class Stop { kBlank, kFieldEnd, kLineEnd };

template <Stop kStop>
inline bool ends_copy(char c) {
  const bool line_end = c == '\0' || c == '\n';
  if constexpr (kStop == Stop::kBlank) return c == ' ';
  if constexpr (kStop == Stop::kFieldEnd) return c == ' ' || line_end;
  return line_end;
}

// The bytes of a group that end the copy, as ends_copy() says of one.
template <Stop kStop>
inline Group copy_ends(Group group) {
  const Group blanks = platform::bytes_equal(group, ' ');
  const Group line_ends = platform::bytes_equal(group, '\0') | platform::bytes_equal(group, '\n');
  if constexpr (kStop == Stop::kBlank) return blanks;
  if constexpr (kStop == Stop::kFieldEnd) return blanks | line_ends;
  return line_ends;
}

// Copies from the scan position up to the first character that ends the
// copy, at most `limit` characters, exactly as copy_char() one at a time
// would. Where a whole group lies inside the line buffer and inside the
// kept part of the command, it goes eight characters at a time: a field
// ends in its first or second group, so the copy no longer turns once for
// each of its characters. The group is stored whole, the bytes after those
// copied as the blanks that stand there (see command_position). Inline, so
// that each translator's copies stay in its own code.
template <Stop kStop>
inline void copy_run(int limit) {
  while (limit > 0 && in_line_buffer(scan_position)) {
    if (scan_position + kGroup <= kLineSize && command_position + kGroup <= kLongestCommand) {
      const Group group = platform::load_group(line + scan_position);
      const Group ends = copy_ends<kStop>(group);
      int count = ends != 0 ? static_cast<int>(platform::first_byte(ends)) : kGroup;
      if (count > limit) count = limit;
      const Group copied = platform::first_bytes(count);
      if constexpr (kStop == Stop::kBlank) {
        const Group line_ends =
            platform::bytes_equal(group, '\0') | platform::bytes_equal(group, '\n');
        if ((line_ends & copied) != 0) command_holds_line_end = true;
      }
      platform::store_group(command + command_position, (group & copied) | (kBlanks & ~copied));
      command_position += count;
      scan_position += count;
      limit -= count;
      if (count < kGroup) return;  // at the character that ends the copy, or the limit
      continue;
    }
    if (ends_copy<kStop>(line[scan_position])) return;
    copy_char();
    --limit;
  }
}

}  // namespace copy_detail

// Copies up to the next blank; the line's LF and NUL are copied like any
// other byte, so a field that ends the line brings its LF along.
inline void copy_until_blank() { copy_detail::copy_run<copy_detail::Stop::kBlank>(kLineSize); }

// Copies up to the next blank, NUL or LF.
inline void copy_field() { copy_detail::copy_run<copy_detail::Stop::kFieldEnd>(kLineSize); }

// Copies up to the line's LF or NUL, blanks included.
inline void copy_rest_of_line() { copy_detail::copy_run<copy_detail::Stop::kLineEnd>(kLineSize); }

// Copies up to the next blank, but at most 20 characters.
inline void copy_first_field() {
  constexpr int kFirstFieldLimit = 20;
  copy_detail::copy_run<copy_detail::Stop::kBlank>(kFirstFieldLimit);
}

// Ends the command's text at the command position and records its length.
void finish_command();

void reset_command_buffer();

}  // namespace converter
