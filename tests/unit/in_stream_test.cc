// The reading side of the text-stream rules (a CR dropped wherever it
// stands, a Ctrl-Z ending the input), which make a Linux run read what the
// original system read, pinned down on memory streams, including blocks
// larger than the stream's buffer.

#include "platform/in_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/unit/numbered_lines.h"

namespace {

using platform::InStream;
using platform::Mode;

std::string read_all(const std::string& input, Mode mode) {
  static InStream in;
  in.open_memory(input.data(), input.size(), mode);
  std::string result(input.size() + 1, '\0');
  result.resize(in.read(result.data(), result.size()));
  return result;
}

TEST(InStream, ReadingDropsEveryCrAndStopsAtCtrlZ) {
  const struct {
    const char* input;
    const char* text;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"lone\rcr\n", "lonecr\n"},
      {"\r\r\r", ""},
      {"before\x1a"
       "after\n",
       "before"},
      {"\x1a\r\n", ""},
      {"cr\r\x1a", "cr"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_all(c.input, Mode::kText), c.text) << c.input;
  }
}

TEST(InStream, BinaryPassesEveryByte) {
  std::string bytes("a\r\n\x1a\0z", 6);
  EXPECT_EQ(read_all(bytes, Mode::kBinary), bytes);
}

TEST(InStream, BinaryReadsTakeWhatIsBufferedThenTheRest) {
  // A binary read of an empty buffer goes straight to the source; whatever
  // a line read left in the buffer must still come first.
  std::string bytes = "first line\n";
  for (int i = 0; i < 3 * static_cast<int>(InStream::kBufferSize); ++i) {
    bytes += static_cast<char>(i * 7);
  }
  static InStream in;
  in.open_memory(bytes.data(), bytes.size(), Mode::kBinary);
  char line[16];
  ASSERT_EQ(in.read_line(line, sizeof line), 11u);
  std::string rest(bytes.size(), '\0');
  rest.resize(in.read(rest.data(), rest.size()));
  EXPECT_TRUE(rest == bytes.substr(11));
  EXPECT_TRUE(in.at_end());
  EXPECT_FALSE(in.failed());
}

TEST(InStream, RulesHoldAcrossBufferBoundaries) {
  // Lines that straddle the buffer's edge, and more than one buffer of data.
  const NumberedLines lines = numbered_lines();
  ASSERT_GT(lines.capture.size(), 4 * InStream::kBufferSize);
  EXPECT_TRUE(read_all(lines.capture, Mode::kText) == lines.text);
}

TEST(InStream, ReadLineKeepsTheLfAndCutsLongLines) {
  static InStream in;
  const std::string input = "short\r\n0123456789\nlast";
  in.open_memory(input.data(), input.size(), Mode::kText);
  char line[8];
  std::memset(line, '#', sizeof line);
  ASSERT_EQ(in.read_line(line, sizeof line), 6u);
  EXPECT_STREQ(line, "short\n");
  ASSERT_EQ(in.read_line(line, sizeof line), 7u);
  EXPECT_STREQ(line, "0123456");
  ASSERT_EQ(in.read_line(line, sizeof line), 4u);
  EXPECT_STREQ(line, "789\n");
  ASSERT_EQ(in.read_line(line, sizeof line), 4u);
  EXPECT_STREQ(line, "last");
  EXPECT_TRUE(in.at_end());
  // At the end nothing is delivered and the buffer keeps what it held.
  EXPECT_EQ(in.read_line(line, sizeof line), 0u);
  EXPECT_STREQ(line, "last");
}

// What the text rules make of `input`, a character at a time: the model
// that the reader, which searches for the characters that matter and copies
// the runs between them, must agree with.
std::string model_text(const std::string& input) {
  std::string text;
  for (char c : input) {
    if (c == '\x1a') break;
    if (c != '\r') text += c;
  }
  return text;
}

// Reads `input` a line at a time into a buffer of `size` bytes, and checks
// each line against the model's text, cut at LFs and at `size` - 1, and
// that no byte of the buffer beyond a line's NUL changes. With `in_place`,
// each line is first asked for where it stands, and read only where it
// cannot be taken so.
void check_lines(const std::string& input, std::size_t size, Mode mode, bool in_place) {
  static InStream in;
  in.open_memory(input.data(), input.size(), mode);
  const std::string text = mode == Mode::kText ? model_text(input) : input;
  std::size_t at = 0;
  char buffer[100];
  ASSERT_LE(size, sizeof buffer);
  for (;;) {
    std::memset(buffer, '#', sizeof buffer);
    std::size_t count = 0;
    bool line_ended = false;
    const char* const standing =
        in_place ? in.read_line_in_place(size, count, line_ended) : nullptr;
    const std::size_t got =
        standing != nullptr ? count + (line_ended ? 1 : 0) : in.read_line(buffer, size);
    if (at == text.size()) {
      EXPECT_EQ(got, 0u) << input;
      EXPECT_TRUE(in.at_end());
      return;
    }
    const std::size_t feed = text.find('\n', at);
    const std::size_t line = feed == std::string::npos ? text.size() - at : feed - at + 1;
    const std::size_t want = std::min(line, size - 1);
    ASSERT_EQ(got, want) << input << " at " << at;
    if (standing != nullptr) {
      // A line taken where it stands stands so, its LF a CR LF there, and
      // holds no NUL, which its reader then need not look for.
      EXPECT_EQ(std::string(standing, count), text.substr(at, count)) << input;
      if (line_ended) {
        EXPECT_EQ(std::string(standing + count, 2), "\r\n") << input;
        EXPECT_EQ(text[at + count], '\n') << input;
      }
      EXPECT_EQ(std::string(standing, count).find('\0'), std::string::npos) << input;
    } else {
      EXPECT_EQ(std::string(buffer, got), text.substr(at, want)) << input;
      EXPECT_EQ(buffer[got], '\0');
      EXPECT_EQ(std::string(buffer + got + 1, sizeof buffer - got - 1),
                std::string(sizeof buffer - got - 1, '#'))
          << input;
    }
    at += want;
  }
}

TEST(InStream, ReadLineAppliesTheRulesWhereverTheCharactersFall) {
  const std::string cases[] = {
      "",
      "\n",
      "\r\n\r\n",
      "0123456\r\n01234567\r\n012345678\r\n",
      "0123456789abcdefghij\r\nshort\r\n",
      "\r\r\r\r\r\r\r\r\r\rcrs\r\r\n",
      "abcdefg\rhijklmn\ropqrstu\r\n",
      "an LF alone\nbefore a CR LF\r\n\ra CR first\r\n",
      "tab\tand NUL" + std::string(1, '\0') + " and \x01\x7f\x80\xff bytes\r\n",
      "after a first line,\r\na NUL" + std::string(1, '\0') +
          " in a CR LF line\r\n\x0e\x1f\x7f above CR\r\n",
      std::string("before the mark\r\n\x1a") + "after the mark\r\n",
      "abcdefgh\x1a",
      "abcdefghijklmno\x1a\r\n",
      "no line end at all, longer than one group",
      std::string(40, 'x') + "\r\n" + std::string(7, 'y') + "\r",
      std::string(79, 'w') + "\r\n" + std::string(80, 'v') + "\n",
      // A mark and a CR LF in the stream's second block, one at its start.
      std::string(InStream::kBufferSize - 1, 'b') + "\r\nc\r\x1a" + "after",
      std::string(InStream::kBufferSize, 'b') + "\x1a" + "after",
  };
  for (const std::string& input : cases) {
    for (std::size_t size : {2u, 8u, 9u, 10u, 17u, 80u, 100u}) {
      for (bool in_place : {false, true}) {
        check_lines(input, size, Mode::kText, in_place);
        check_lines(input, size, Mode::kBinary, in_place);
      }
    }
    EXPECT_EQ(read_all(input, Mode::kText), model_text(input)) << input;
  }
}

}  // namespace
