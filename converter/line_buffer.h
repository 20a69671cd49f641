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
inline char byte_at(int column) { return column >= 0 && column < kLineSize ? line[column] : '\0'; }

inline bool in_line_buffer(int column) { return column >= 0 && column < kLineSize; }

// Reads the next line of the capture for the main loop; false at the end of
// the capture or on a read error.
bool read_capture_line(platform::InStream& capture);

// Reads the line that holds the values of a "mode" or "parm" line. Whatever
// the line before left after its end is cleared, so that no character of an
// earlier line can pass for a value of this one.
bool read_follow_on_line(platform::InStream& capture);

// True when the line, up to its NUL, holds `word`.
inline bool line_contains(const char* word) { return std::strstr(line, word) != nullptr; }

// The words that the contains tests look for, as bits of a set.
enum LineWord : unsigned {
  kLockMark = 1,     // "!"
  kMyIpAddress = 2,  // "My IP address"
  kModeWord = 4,     // "mode"
  kParmWord = 8,     // "parm"
};

// The set of those words that the line holds, up to its NUL, found in one
// pass: every line is tested for all four, and most hold none of their first
// characters, so one block search for those characters settles most lines,
// and a word is compared only where its first character stands.
unsigned line_words();

// True when the line holds `word` starting at `column`.
inline bool word_at(int column, const char* word) {
  return std::memcmp(line + column, word, std::strlen(word)) == 0;
}

// Blanks the whole buffer once the main loop is done with a line.
void blank_line();

void reset_line_buffer();

}  // namespace converter
