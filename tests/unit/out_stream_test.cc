// The writing side of the text-stream rules (every LF written as CR LF),
// which make a Linux run write the same bytes as one on the original
// system, and the pieces print() takes, pinned down on memory streams,
// including blocks larger than the stream's buffer.

#include "platform/out_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/unit/numbered_lines.h"

namespace {

using platform::Mode;
using platform::OutStream;

std::string write_all(const std::string& data, Mode mode) {
  static OutStream out;
  static char sink[16 * OutStream::kBufferSize];
  out.open_memory(sink, sizeof sink, mode);
  out.write(data.data(), data.size());
  out.flush();
  return std::string(sink, out.memory_size());
}

TEST(OutStream, BinaryPassesEveryByte) {
  std::string bytes("a\r\n\x1a\0z", 6);
  EXPECT_EQ(write_all(bytes, Mode::kBinary), bytes);
}

TEST(OutStream, WritingTurnsEveryLfIntoCrLf) {
  EXPECT_EQ(write_all("a\nb\n\n", Mode::kText), "a\r\nb\r\n\r\n");
  EXPECT_EQ(write_all("no end", Mode::kText), "no end");
  // CR already there stays, and gains no partner.
  EXPECT_EQ(write_all("x\r\n", Mode::kText), "x\r\r\n");
}

// write_line(), and a short line put together in line_room() and ended by
// line_end(), must write exactly what write() of the line and an LF does,
// in both modes, for lines that fit the buffer and lines that cross its edge;
// the first fills the buffer to its last byte in text mode.
TEST(OutStream, WriteLineIsWriteOfTheLineAndAnLf) {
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
          ASSERT_TRUE(out.takes_lines_in_place());
          char* const room = out.line_room(kRoom);
          line.copy(room, line.size());
          out.line_end().copy(room + line.size(), out.line_end().size());
          out.put_lines(room + line.size() + out.line_end().size());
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

TEST(OutStream, RulesHoldAcrossBufferBoundaries) {
  // Lines that straddle the buffer's edge, and more than one buffer of data.
  const NumberedLines lines = numbered_lines();
  ASSERT_GT(lines.capture.size(), 4 * OutStream::kBufferSize);
  EXPECT_TRUE(write_all(lines.text, Mode::kText) == lines.capture);
}

TEST(OutStream, FullMemoryIsAWriteError) {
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

TEST(OutStream, PrintsTextCharactersAndNumbersAsPieces) {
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
