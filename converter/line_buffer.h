#pragma once

#include <cstring>

#include "platform/in_stream.h"

namespace converter {

// The capture line under work: at most 79 characters, its LF when the whole
// line fitted, and a NUL. What lies after the NUL is what the line before
// left there: NULs before the first line, blanks after every line the main
// loop has finished with. The scanners rely on that.
constexpr int kLineSize = 80;
constexpr int kLongestLine = kLineSize - 1;

extern char line[kLineSize];

// The column from which the next character of the line is taken.
extern int scan_position;

// The byte at `column`, or NUL for a column outside the buffer (such as the
// no-position result of a failed scan), so that no scan or copy ever reaches
// past the buffer.
inline char byte_at(int column) {
  return column >= 0 && column < kLineSize ? line[column] : '\0';
}

inline bool in_line_buffer(int column) { return column >= 0 && column < kLineSize; }

// Reads the next line of the capture for the main loop; false at the end of
// the capture or on a read error.
bool read_capture_line(platform::InStream& capture);

// Reads the line that holds the values of a "mode" or "parm" line. Whatever
// the line before left after its end is cleared, so that no character of an
// earlier line can pass for a value of this one.
bool read_follow_on_line(platform::InStream& capture);

// True when the line, up to its NUL, holds `word`. Every line is tested for
// several words, so this runs once per word and line: one block search for
// the word's first character, which most lines do not hold, and a compare at
// each place it is found. The words are literals, so their lengths fold.
inline bool line_contains(const char* word) {
  const std::size_t length = std::strlen(word);
  const char* const end = line + kLineSize;
  for (const char* at = line; at + length <= end; ++at) {
    at = static_cast<const char*>(std::memchr(at, word[0], static_cast<std::size_t>(end - at)));
    if (at == nullptr || at + length > end) return false;
    if (std::memcmp(at, word, length) == 0) {
      // A match counts only before the line's NUL; the word holds none.
      return std::memchr(line, '\0', static_cast<std::size_t>(at - line)) == nullptr;
    }
  }
  return false;
}

// True when the line, up to its NUL, holds one of `characters`: one block
// search that lets most lines skip the word tests whose first characters
// they lack.
inline bool line_holds_one_of(const char* characters) {
  return std::strpbrk(line, characters) != nullptr;
}

// True when the line holds `word` starting at `column`.
inline bool word_at(int column, const char* word) {
  return std::memcmp(line + column, word, std::strlen(word)) == 0;
}

// Blanks the whole buffer once the main loop is done with a line.
void blank_line();

void reset_line_buffer();

}  // namespace converter
