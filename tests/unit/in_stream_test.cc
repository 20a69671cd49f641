// The reading side of the text-stream rules (the CRs before an LF dropped,
// every other CR a line end, a Ctrl-Z ending the input), which make a run on
// any host read what the original system read from a capture with CR LF
// line ends, and a capture with CR or LF line ends as its CR LF copy, pinned
// down on memory streams, including blocks larger than the stream's buffer.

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

std::string read_all(const std::string& input) {
  static InStream in;
  in.open_memory(input.data(), input.size(), Mode::kBinary);
  std::string result(input.size() + 1, '\0');
  result.resize(in.read(result.data(), result.size()));
  return result;
}

// The text of a text stream: every line it delivers, one after the other.
std::string read_text(const std::string& input) {
  static InStream in;
  in.open_memory(input.data(), input.size(), Mode::kText);
  std::string text;
  char line[100];
  while (std::size_t count = in.read_line(line, sizeof line)) text.append(line, count);
  return text;
}

TEST(InStream, ReadingEndsLinesAtEachCrNoLfFollowsAndStopsAtCtrlZ) {
  const struct {
    const char* input;
    const char* text;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"lone\rcr\n", "lone\ncr\n"},
      {"a\rb\rc", "a\nb\nc"},
      {"\r\r\r", "\n\n\n"},
      {"two\r\r\nends\r\r\r\n", "two\nends\n"},
      {"x\r\r\ry\r", "x\n\n\ny\n"},
      {"\n\r\n\r", "\n\n\n"},
      {"before\x1a"
       "after\n",
       "before"},
      {"\x1a\r\n", ""},
      {"cr\r\x1a", "cr\n"},
      {"crs\r\r\x1a\n", "crs\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_text(c.input), c.text) << c.input;
  }
}

TEST(InStream, BinaryPassesEveryByte) {
  std::string bytes("a\r\n\x1a\0z", 6);
  EXPECT_EQ(read_all(bytes), bytes);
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
  EXPECT_TRUE(read_text(lines.capture) == lines.text);
  // The same lines ended by a CR alone, as a node sends them.
  std::string cr_ended = lines.text;
  std::replace(cr_ended.begin(), cr_ended.end(), '\n', '\r');
  EXPECT_TRUE(read_text(cr_ended) == lines.text);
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
// that the reader, which takes most lines where they stand and the rest in
// steps, must agree with. A run of CRs is decided by what follows it.
std::string model_text(const std::string& input) {
  std::string text;
  std::size_t crs = 0;
  for (char c : input) {
    if (c == '\x1a') break;
    if (c == '\r') {
      ++crs;
      continue;
    }
    if (c != '\n') text.append(crs, '\n');
    crs = 0;
    text += c;
  }
  return text.append(crs, '\n');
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
    InStream::LineInPlace taken;
    if (in_place && mode == Mode::kText) taken = in.read_line_in_place(size);
    const char* const standing = taken.chars;
    const std::size_t count = taken.count;
    const std::size_t got =
        standing != nullptr ? count + (taken.ended ? 1 : 0) : in.read_line(buffer, size);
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
      // A line taken where it stands stands so, its LF a CR LF, an LF or a
      // CR there, and holds no NUL, which its reader then need not look for.
      EXPECT_EQ(std::string(standing, count), text.substr(at, count)) << input;
      if (taken.ended) {
        EXPECT_NE(std::string_view("\r\n").find(standing[count]), std::string_view::npos);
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
      // Lines that end in a CR alone, and runs of CRs, wherever they fall:
      // at the buffer's end, and across it, before an LF and before none.
      "node\rlines\r\rend\rin\rCR\r",
      "\rfirst\r\r\r\nCR CR CR LF\r\r\r\r",
      std::string(40, 'x') + "\r" + std::string(40, 'y') + "\r\x1a",
      std::string(InStream::kBufferSize - 1, 'b') + "\r" + "c\r\r\nd",
      std::string(InStream::kBufferSize - 1, 'b') + "\r" + "\nafter",
      std::string(InStream::kBufferSize - 2, 'b') + "\r\r" + "\r\r\nafter",
      std::string(InStream::kBufferSize - 2, 'b') + "\r\r" + "\r\rafter",
      std::string(InStream::kBufferSize - 1, 'b') + "\r",
      std::string(InStream::kBufferSize - 3, 'b') + "\r\r\r",
      std::string(2 * InStream::kBufferSize + 5, '\r') + "x",
      std::string(InStream::kBufferSize + 5, '\r') + "\n",
  };
  for (const std::string& input : cases) {
    for (std::size_t size : {2u, 8u, 9u, 10u, 17u, 80u, 100u}) {
      for (bool in_place : {false, true}) {
        check_lines(input, size, Mode::kText, in_place);
        check_lines(input, size, Mode::kBinary, in_place);
      }
    }
    EXPECT_EQ(read_text(input), model_text(input)) << input;
  }
}

}  // namespace
