#include "scanner.h"

#include "line_buffer.h"

namespace converter {

namespace {

// The windows are those of the node displays the scans were made for; both
// are cut off where the line buffer ends.
constexpr int kSkipWindow = 21;
constexpr int kFindWindow = 20;

int window_end(int start, int width) {
  int end = start + width;
  return end < kLineSize ? end : kLineSize;
}

}  // namespace

int skip_blanks(int start) {
  if (start < 0) return kNoPosition;
  for (int column = start; column < window_end(start, kSkipWindow); ++column) {
    char c = line[column];
    if (c != ' ' && c != '\0' && c != '\n') return column;
  }
  return kNoPosition;
}

int find_blank(int start) {
  if (start < 0) return kNoPosition;
  for (int column = start; column < window_end(start, kFindWindow); ++column) {
    if (line[column] == ' ') return column;
  }
  return kNoPosition;
}

}  // namespace converter
