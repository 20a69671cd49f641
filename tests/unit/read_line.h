#pragma once

// A capture line for the converter's unit tests, read as the converter
// reads it.

#include <string>

#include <gtest/gtest.h>

#include "converter/line.h"
#include "platform/in_stream.h"

namespace converter {

// `bytes` read into a line over what the line before left there: NULs
// before the first line of a capture, blanks after every later one.
inline Line read_line(const std::string& bytes, bool first_line) {
  Line line;
  platform::InStream capture;
  const std::string capture_bytes = (first_line ? "" : "the line before\n") + bytes;
  capture.open_memory(capture_bytes.data(), capture_bytes.size(), platform::Mode::kBinary);
  if (!first_line) {
    EXPECT_TRUE(line.read(capture));
  }
  EXPECT_TRUE(line.read(capture));
  return line;
}

}  // namespace converter
