#pragma once

#include "converter/line_buffer.h"
#include "platform/byte_groups.h"

namespace converter {

// What a scan returns when its window holds nothing that counts. It is not a
// column: a scan that starts from it finds nothing either.
constexpr int kNoPosition = -1;

// The first column from `start` through `start` + 20 that holds a character
// other than blank, NUL or LF; kNoPosition if there is none. It passes over
// a line's LF and NUL as if they were blanks.
inline int skip_blanks(int start);

// The first column from `start` through `start` + 19 that holds a blank;
// kNoPosition if there is none. It does not stop at the end of the line, so
// it can find the first blank after the line's NUL.
inline int find_blank(int start);

namespace scan_detail {

using platform::Group;
constexpr int kGroup = static_cast<int>(platform::kGroupSize);

// The windows are those of the node displays the scans were made for; both
// are cut off where the line buffer ends.
constexpr int kSkipWindow = 21;
constexpr int kFindWindow = 20;

inline int window_end(int start, int width) {
  int end = start + width;
  return end < kLineSize ? end : kLineSize;
}

// The first column from `start` up to `end` whose byte `hits` marks in its
// group, or kNoPosition. The window is looked at a group at a time, so a
// run of blanks costs one or two steps, not one for each blank; `is_hit`
// says the same of one byte, for columns too near the buffer's end to load
// a whole group.
template <typename Hits, typename IsHit>
inline int first_hit(int start, int end, Hits hits, IsHit is_hit) {
  for (int column = start; column < end; column += kGroup) {
    if (column + kGroup > kLineSize) {
      for (; column < end; ++column) {
        if (is_hit(line[column])) return column;
      }
      return kNoPosition;
    }
    const Group found =
        hits(platform::load_group(line + column)) & platform::first_bytes(end - column);
    if (found != 0) return column + static_cast<int>(platform::first_byte(found));
  }
  return kNoPosition;
}

}  // namespace scan_detail

inline int skip_blanks(int start) {
  if (start < 0) return kNoPosition;
  return scan_detail::first_hit(
      start, scan_detail::window_end(start, scan_detail::kSkipWindow),
      [](platform::Group group) {
        return ~(platform::bytes_equal(group, ' ') | platform::bytes_equal(group, '\0') |
                 platform::bytes_equal(group, '\n')) &
               platform::kGroupHighBits;
      },
      [](char c) { return c != ' ' && c != '\0' && c != '\n'; });
}

inline int find_blank(int start) {
  if (start < 0) return kNoPosition;
  return scan_detail::first_hit(
      start, scan_detail::window_end(start, scan_detail::kFindWindow),
      [](platform::Group group) { return platform::bytes_equal(group, ' '); },
      [](char c) { return c == ' '; });
}

}  // namespace converter
