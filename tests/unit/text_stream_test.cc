// The text-stream rules are what make a Linux run write the same bytes as
// one on the original system, so they are pinned down here on memory
// streams, including blocks larger than the stream's buffer.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/failure.h"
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

TEST(TextStream, BinaryReadsTakeWhatIsBufferedThenTheRest) {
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

TEST(TextStream, WritingTurnsEveryLfIntoCrLf) {
  EXPECT_EQ(write_all("a\nb\n\n", Mode::kText), "a\r\nb\r\n\r\n");
  EXPECT_EQ(write_all("no end", Mode::kText), "no end");
  // CR already there stays, and gains no partner.
  EXPECT_EQ(write_all("x\r\n", Mode::kText), "x\r\r\n");
}

// write_line(), and a short line put together in line_room() and ended by
// put_line(), must write exactly what write() of the line and an LF does,
// in both modes, for lines that fit the buffer and lines that cross its edge;
// the first fills the buffer to its last byte in text mode.
TEST(TextStream, WriteLineIsWriteOfTheLineAndAnLf) {
  constexpr std::size_t kRoom = 70;
  const std::string lines[] = {std::string(OutStream::kBufferSize - 2, 'z'),
                               "",
                               "a",
                               "arp 44.1.2.3 + AX.25 N0CALL-1 ",
                               "cr\r",
                               "\r",
                               std::string(100, 'x'),
                               std::string(OutStream::kBufferSize - 1, 'y')};
  for (Mode mode : {Mode::kText, Mode::kBinary}) {
    static OutStream out;
    static char sink[16 * OutStream::kBufferSize];
    std::string expected;
    out.open_memory(sink, sizeof sink, mode);
    // Enough rounds that some line ends straddle the buffer's edge.
    for (int round = 0; round < 5; ++round) {
      for (const std::string& line : lines) {
        if (round % 2 == 1 && line.size() + 2 <= kRoom) {
          char* const room = out.line_room(kRoom);
          ASSERT_NE(room, nullptr);
          line.copy(room, line.size());
          out.put_line(line.size());
        } else {
          out.write_line(line.data(), line.size());
        }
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
// that no byte of the buffer beyond a line's NUL changes.
void check_lines(const std::string& input, std::size_t size, Mode mode) {
  static InStream in;
  in.open_memory(input.data(), input.size(), mode);
  const std::string text = mode == Mode::kText ? model_text(input) : input;
  std::size_t at = 0;
  char buffer[100];
  ASSERT_LE(size, sizeof buffer);
  for (;;) {
    std::memset(buffer, '#', sizeof buffer);
    const char* source = nullptr;
    const std::size_t got = in.read_line(buffer, size, source);
    if (at == text.size()) {
      EXPECT_EQ(got, 0u) << input;
      EXPECT_TRUE(in.at_end());
      return;
    }
    const std::size_t feed = text.find('\n', at);
    const std::size_t line = feed == std::string::npos ? text.size() - at : feed - at + 1;
    const std::size_t want = std::min(line, size - 1);
    ASSERT_EQ(got, want) << input << " at " << at;
    EXPECT_EQ(std::string(buffer, got), text.substr(at, want)) << input;
    EXPECT_EQ(buffer[got], '\0');
    // A line said to stand as it came stands so, its LF a CR LF there.
    if (source != nullptr) {
      EXPECT_EQ(std::string(source, got - 1) + std::string(source + got - 1, 2),
                std::string(buffer, got - 1) + "\r\n")
          << input;
    }
    EXPECT_EQ(std::string(buffer + got + 1, sizeof buffer - got - 1),
              std::string(sizeof buffer - got - 1, '#'))
        << input;
    at += want;
  }
}

TEST(TextStream, ReadLineAppliesTheRulesWhereverTheCharactersFall) {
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
      check_lines(input, size, Mode::kText);
      check_lines(input, size, Mode::kBinary);
    }
    EXPECT_EQ(read_all(input, Mode::kText), model_text(input)) << input;
  }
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

TEST(TextStream, PrintsTextCharactersAndNumbersAsPieces) {
  static OutStream out;
  static char sink[256];
  out.open_memory(sink, sizeof sink, Mode::kText);
  const std::uint16_t small = 1698;
  out.print("word|", -12, '|', 40000000000LL, '|', small, '|', std::string_view("ab\ncd", 3), "\n");
  out.flush();
  EXPECT_EQ(std::string(sink, out.memory_size()), "word|-12|40000000000|1698|ab\r\n\r\n");
}

// print() takes text, a character and whole numbers, and nothing that would
// pass for a character or a number without being one.
enum Unscoped { kSixtyFive = 65 };
template <typename Piece>
constexpr bool printable = requires(OutStream& out, const Piece& piece) {
  out.print(piece);
};
static_assert(printable<const char*> && printable<char[4]> && printable<std::string_view>);
static_assert(printable<char> && printable<int> && printable<std::uint16_t> &&
              printable<long long>);
static_assert(!printable<bool> && !printable<double> && !printable<Unscoped> &&
              !printable<unsigned char> && !printable<void*>);

}  // namespace
