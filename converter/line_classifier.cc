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

// A word of a column test as the eight bytes from its column hold it, and
// which of those bytes it fills: a test is one load, a mask and a
// comparison, the same on every host, whatever its byte order.
struct EightBytes {
  std::uint64_t bytes;
  std::uint64_t filled;
};

constexpr EightBytes eight_bytes_of(std::string_view word) {
  EightBytes eight{0, 0};
  for (std::size_t at = 0; at < word.size(); ++at) {
    // Where the byte at `at` stands in the eight loaded: the lowest byte
    // of the value comes first in memory on a little-endian host.
    const std::size_t shift = 8 * (std::endian::native == std::endian::little ? at : 7 - at);
    eight.bytes |= std::uint64_t{static_cast<unsigned char>(word[at])} << shift;
    eight.filled |= std::uint64_t{0xff} << shift;
  }
  return eight;
}

template <std::size_t Test>
bool passes_column_test(const Line& line) {
  constexpr LineTest kTest = kLineTests[Test];
  static_assert(kTest.word.size() <= 8 && kTest.column + 8 <= Line::kSize);
  constexpr EightBytes kWord = eight_bytes_of(kTest.word);
  return (line.eight_bytes_at(kTest.column) & kWord.filled) == kWord.bytes;
}

template <std::size_t... Test>
PassedTests column_tests(const Line& line, std::index_sequence<Test...> /*tests*/) {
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
PassedTests words_at(const Line& line, int column, std::index_sequence<Test...> /*tests*/) {
  const char mark = line.read_byte(column);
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
  PassedTests passed = 0;
  if (line.character_count() >= shortest_column_test()) passed = column_tests(line, kEveryTest);
  // A word is compared only where its mark stands, up to the line's first
  // LF or NUL; no word holds either, so a word that would go on past them
  // does not match. Most lines hold none of the marks, and the line found
  // all of them as it was read.
  const ColumnSet& candidates = line.word_marks();
  for (int column = candidates.first(0, Line::kSize); column < Line::kSize;
       column = candidates.first(column + 1, Line::kSize)) {
    passed |= words_at(line, column, kEveryTest);
  }
  return passed;
}

}  // namespace converter
