#pragma once

// A capture line for the converter's unit tests, read as the converter
// reads it.

#include <string>

#include <gtest/gtest.h>

#include "converter/line.h"
#include "platform/in_stream.h"

namespace converter {

// How a test line reaches the line: through the reader's steps, from a
// binary stream, or as a line of a text capture whose lines end in CR LF,
// which the reader leaves where it stands wherever it can.
enum class Reading { kInSteps, kInPlace };

// `bytes` read into a line over what the line before left there: NULs
// before the first line of a capture, blanks after every later one. The
// line is stored, as for a line that is translated.
inline Line read_line(const std::string& bytes, bool first_line,
                      Reading reading = Reading::kInSteps) {
  Line line;
  platform::InStream capture;
  std::string capture_bytes = (first_line ? "" : "the line before\n") + bytes;
  platform::Mode mode = platform::Mode::kBinary;
  if (reading == Reading::kInPlace) {
    mode = platform::Mode::kText;
    for (std::size_t at = capture_bytes.find('\n'); at != std::string::npos;
         at = capture_bytes.find('\n', at + 2)) {
      capture_bytes.insert(at, 1, '\r');
    }
  }
  capture.open_memory(capture_bytes.data(), capture_bytes.size(), mode);
  if (!first_line) {
    EXPECT_TRUE(line.read(capture));
  }
  EXPECT_TRUE(line.read(capture));
  (void)line.bytes();
  return line;
}

}  // namespace converter
