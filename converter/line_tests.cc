#include "converter/line_tests.h"

#include <utility>

namespace converter {

namespace {

// The tests are applied one by one, each compiled with its word and column
// known, so that each comparison is a few loads of known length rather
// than a call of the library's memcmp: a conversion takes 20 to 25% fewer
// instructions and 15 to 20% less time (AMD EPYC family 25 model 1, side
// by side with a0a73b7).
constexpr auto kEveryTest = std::make_index_sequence<kLineTestCount>();

template <std::size_t... Test>
PassedTests column_tests(const Line& line, std::index_sequence<Test...> /*tests*/) {
  PassedTests passed = 0;
  ((passed |= kLineTests[Test].column != kAnywhere &&
                      line.word_at(kLineTests[Test].column, kLineTests[Test].word)
                  ? test_bit(Test)
                  : 0),
   ...);
  return passed;
}

// The tests for a word anywhere that `column` begins.
template <std::size_t... Test>
PassedTests words_at(const Line& line, int column, std::index_sequence<Test...> /*tests*/) {
  const char first = line.at(column);
  PassedTests passed = 0;
  ((passed |= kLineTests[Test].column == kAnywhere && first == kLineTests[Test].word[0] &&
                      line.word_at(column, kLineTests[Test].word)
                  ? test_bit(Test)
                  : 0),
   ...);
  return passed;
}

}  // namespace

PassedTests passed_tests(const Line& line) {
  PassedTests passed = column_tests(line, kEveryTest);
  // A word is compared only where its first byte stands, up to the line's
  // NUL; no word holds one, so a word that begins before the NUL and would
  // go on past it does not match. Most lines hold none of the first bytes,
  // and the line found all of them as it was read, without a branch: a
  // conversion takes 3 to 5% less time than with the library's strpbrk,
  // for 4% more instructions (AMD EPYC family 25 model 1, side by side
  // with b5d2c0a). The line's first line end is its NUL or the LF just
  // before it, and an LF begins no word.
  const int end = line.line_ends().first(0, Line::kSize);
  const ColumnSet& candidates = line.word_starts();
  for (int column = candidates.first(0, end); column < end;
       column = candidates.first(column + 1, end)) {
    passed |= words_at(line, column, kEveryTest);
  }
  return passed;
}

}  // namespace converter
