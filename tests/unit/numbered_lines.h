#pragma once

// Numbered lines, enough of them to fill the streams' buffer several times
// over, so that lines straddle its edge: as a capture holds them, each
// ending in CR LF, and as the text they stand for, each ending in LF.

#include <string>

struct NumberedLines {
  std::string capture;
  std::string text;
};

inline NumberedLines numbered_lines() {
  NumberedLines lines;
  for (int i = 0; i < 40000; ++i) {
    lines.capture += "line " + std::to_string(i) + "\r\n";
    lines.text += "line " + std::to_string(i) + "\n";
  }
  return lines;
}
