#pragma once

namespace converter {

// What a scan returns when its window holds nothing that counts. It is not a
// column: a scan that starts from it finds nothing either.
constexpr int kNoPosition = -1;

// The first column from `start` through `start` + 20 that holds a character
// other than blank, NUL or LF; kNoPosition if there is none. It passes over
// a line's LF and NUL as if they were blanks.
int skip_blanks(int start);

// The first column from `start` through `start` + 19 that holds a blank;
// kNoPosition if there is none. It does not stop at the end of the line, so
// it can find the first blank after the line's NUL.
int find_blank(int start);

}  // namespace converter
