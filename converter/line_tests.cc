#include "converter/line_tests.h"

#include <array>
#include <cstring>
#include <utility>

namespace converter {

namespace {

// The first bytes of the words looked for anywhere in a line, each once, as
// a string for the library's search.
using FirstBytes = std::array<char, kLineTestCount + 1>;

constexpr FirstBytes first_bytes() {
  FirstBytes bytes{};
  std::size_t count = 0;
  for (const LineTest& test : kLineTests) {
    if (test.column != kAnywhere) continue;
    bool listed = false;
    for (std::size_t at = 0; at < count; ++at) listed = listed || bytes[at] == test.word[0];
    if (!listed) bytes[count++] = test.word[0];
  }
  return bytes;
}

constexpr FirstBytes kFirstBytes = first_bytes();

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
  // Most lines hold none of the words' first bytes: one search for those
  // settles them, and a word is compared only where its first byte stands.
  // The search stops at the NUL, and no word holds one, so a word that
  // begins before the NUL and would go on past it does not match.
  const char* const bytes = line.bytes();
  for (const char* at = std::strpbrk(bytes, kFirstBytes.data()); at != nullptr;
       at = std::strpbrk(at + 1, kFirstBytes.data())) {
    passed |= words_at(line, static_cast<int>(at - bytes), kEveryTest);
  }
  return passed;
}

}  // namespace converter
