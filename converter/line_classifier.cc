#include "converter/line_classifier.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>

namespace converter {

namespace {

// The tests are applied one by one, each compiled with its word and column
// known, so that each comparison is a few instructions of known length
// rather than a call of the library's memcmp.
constexpr auto kEveryTest = std::make_index_sequence<kLineTestCount>();

// The first `Size` bytes of a word of a column test as the bytes from its
// column hold them, and which of those bytes they fill: a test is a load, a
// mask and a comparison, the same on every host, whatever its byte order.
template <typename Word>
struct Bytes {
  Word bytes;
  Word filled;
};

template <typename Word>
constexpr Bytes<Word> bytes_of(std::string_view word) {
  Bytes<Word> held{0, 0};
  for (std::size_t at = 0; at < word.size() && at < sizeof(Word); ++at) {
    // Where the byte at `at` stands in those loaded: the lowest byte of the
    // value comes first in memory on a little-endian host.
    const std::size_t shift =
        8 * (std::endian::native == std::endian::little ? at : sizeof(Word) - 1 - at);
    held.bytes |= static_cast<Word>(Word{static_cast<unsigned char>(word[at])} << shift);
    held.filled |= static_cast<Word>(Word{0xff} << shift);
  }
  return held;
}

template <std::size_t Test>
bool passes_column_test(const LineCharacters& line) {
  constexpr LineTest kTest = kLineTests[Test];
  static_assert(kTest.word.size() >= 4 && kTest.word.size() <= 8 &&
                kTest.column + 8 <= Line::kSize);
  // Nearly every line fails on the word's first four bytes, which one
  // comparison tells.
  constexpr Bytes<std::uint32_t> kStart = bytes_of<std::uint32_t>(kTest.word);
  constexpr Bytes<std::uint64_t> kWord = bytes_of<std::uint64_t>(kTest.word);
  return line.bytes_at<std::uint32_t>(kTest.column) == kStart.bytes &&
         (line.bytes_at<std::uint64_t>(kTest.column) & kWord.filled) == kWord.bytes;
}

template <std::size_t... Test>
PassedTests column_tests(const LineCharacters& line, std::index_sequence<Test...> /*tests*/) {
  PassedTests passed = 0;
  (
      [&] {
        if constexpr (kLineTests[Test].column != kAnywhere) {
          if (passes_column_test<Test>(line)) passed |= test_bit(Test);
        }
      }(),
      ...);
  return passed;
}

// The tests for a word anywhere whose mark `column` holds.
template <std::size_t... Test>
PassedTests words_at(const LineCharacters& line, int column,
                     std::index_sequence<Test...> /*tests*/) {
  const char mark = line.byte(column);
  PassedTests passed = 0;
  ((passed |= kLineTests[Test].column == kAnywhere && mark == kLineTests[Test].mark &&
                      line.word_at(column - mark_offset(kLineTests[Test]), kLineTests[Test].word)
                  ? test_bit(Test)
                  : 0),
   ...);
  return passed;
}

}  // namespace

// Where the column test whose word ends first ends: no shorter line can
// pass a column test, since no word holds what stands after a line's
// characters.
constexpr int shortest_column_test() {
  int shortest = Line::kSize;
  for (const LineTest& test : kLineTests) {
    if (test.column == kAnywhere) continue;
    shortest = std::min(shortest, test.column + static_cast<int>(test.word.size()));
  }
  return shortest;
}

PassedTests passed_tests(const Line& line) {
  const LineCharacters chars = line.characters();
  PassedTests passed = 0;
  if (chars.count >= shortest_column_test()) passed = column_tests(chars, kEveryTest);
  // A word is compared only where its mark stands, up to the line's first
  // LF or NUL; no word holds either, so a word that would go on past them
  // does not match. Most lines hold none of the marks, and the line found
  // all of them as it was read.
  const ColumnSet& candidates = line.word_marks();
  for (int column = candidates.first(0, Line::kSize); column < Line::kSize;
       column = candidates.first(column + 1, Line::kSize)) {
    passed |= words_at(chars, column, kEveryTest);
  }
  return passed;
}

}  // namespace converter
