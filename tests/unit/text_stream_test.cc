// The text-stream rules are what make a Linux run write the same bytes as
// one on the original system, so they are pinned down here on memory
// streams, including blocks larger than the stream's buffer.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace {

using platform::InStream;
using platform::Mode;
using platform::OutStream;

std::string read_all(const std::string& input, Mode mode) {
  static InStream in;
  in.open_memory(input.data(), input.size(), mode);
  std::string result(input.size() + 1, '\0');
  result.resize(in.read(result.data(), result.size()));
  return result;
}

std::string write_all(const std::string& data, Mode mode) {
  static OutStream out;
  static char sink[16 * OutStream::kBufferSize];
  out.open_memory(sink, sizeof sink, mode);
  out.write(data.data(), data.size());
  out.flush();
  return std::string(sink, out.memory_size());
}

TEST(TextStream, ReadingDropsEveryCrAndStopsAtCtrlZ) {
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

TEST(TextStream, BinaryPassesEveryByte) {
  std::string bytes("a\r\n\x1a\0z", 6);
  EXPECT_EQ(read_all(bytes, Mode::kBinary), bytes);
  EXPECT_EQ(write_all(bytes, Mode::kBinary), bytes);
}

TEST(TextStream, WritingTurnsEveryLfIntoCrLf) {
  EXPECT_EQ(write_all("a\nb\n\n", Mode::kText), "a\r\nb\r\n\r\n");
  EXPECT_EQ(write_all("no end", Mode::kText), "no end");
  // CR already there stays, and gains no partner.
  EXPECT_EQ(write_all("x\r\n", Mode::kText), "x\r\r\n");
}

// write_line() must write exactly what write() of the line and an LF does,
// in both modes, for lines that fit the buffer and lines that cross its edge.
TEST(TextStream, WriteLineIsWriteOfTheLineAndAnLf) {
  const std::string lines[] = {"", "a", "arp 44.1.2.3 + AX.25 N0CALL-1 ", "cr\r", "\r",
                               std::string(100, 'x'), std::string(OutStream::kBufferSize - 1, 'y')};
  for (Mode mode : {Mode::kText, Mode::kBinary}) {
    static OutStream out;
    static char sink[16 * OutStream::kBufferSize];
    std::string expected;
    out.open_memory(sink, sizeof sink, mode);
    // Enough rounds that some line ends straddle the buffer's edge.
    for (int round = 0; round < 5; ++round) {
      for (const std::string& line : lines) {
        EXPECT_EQ(out.write_line(line.data(), line.size()), line.size() + 1);
        expected += write_all(line + "\n", mode);
      }
    }
    out.flush();
    EXPECT_TRUE(std::string(sink, out.memory_size()) == expected) << static_cast<int>(mode);
  }
}

TEST(TextStream, RulesHoldAcrossBufferBoundaries) {
  // Lines that straddle the buffer's edge, and more than one buffer of data.
  std::string capture;
  std::string text;
  for (int i = 0; i < 40000; ++i) {
    capture += "line " + std::to_string(i) + "\r\n";
    text += "line " + std::to_string(i) + "\n";
  }
  ASSERT_GT(capture.size(), 4 * InStream::kBufferSize);
  EXPECT_TRUE(read_all(capture, Mode::kText) == text);
  EXPECT_TRUE(write_all(text, Mode::kText) == capture);
}

TEST(TextStream, ReadLineKeepsTheLfAndCutsLongLines) {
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

TEST(TextStream, FullMemoryIsAWriteError) {
  static OutStream out;
  char sink[4];
  out.open_memory(sink, sizeof sink, Mode::kText);
  out.print("ab\n");
  EXPECT_TRUE(out.flush());
  out.print("c");
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(std::string(sink, out.memory_size()), "ab\r\n");
}

TEST(TextStream, PrintfFormatsTheToolsConversions) {
  static OutStream out;
  static char sink[256];
  out.open_memory(sink, sizeof sink, Mode::kText);
  out.printf("%s|%d|%lld|%c|100%%\n", "word", -12, 40000000000LL, 'x');
  out.flush();
  EXPECT_EQ(std::string(sink, out.memory_size()), "word|-12|40000000000|x|100%\r\n");
}

}  // namespace
