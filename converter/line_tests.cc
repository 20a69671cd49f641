#include "converter/line_tests.h"

#include <array>
#include <cstring>

namespace converter {

namespace {

// For each byte, the tests for a word anywhere in the line whose word
// begins with that byte.
constexpr std::array<PassedTests, 256> kWordsBeginningWith = [] {
  std::array<PassedTests, 256> words{};
  for (std::size_t test = 0; test < kLineTestCount; ++test) {
    if (kLineTests[test].column == kAnywhere) {
      words[static_cast<unsigned char>(kLineTests[test].word[0])] |= test_bit(test);
    }
  }
  return words;
}();

// Those first bytes as a string, for the library's search.
using FirstBytes = std::array<char, kLineTestCount + 1>;

constexpr FirstBytes first_bytes() {
  FirstBytes bytes{};
  std::size_t count = 0;
  for (std::size_t value = 1; value < kWordsBeginningWith.size(); ++value) {
    if (kWordsBeginningWith[value] != 0) bytes[count++] = static_cast<char>(value);
  }
  return bytes;
}

constexpr FirstBytes kFirstBytes = first_bytes();

}  // namespace

PassedTests passed_tests(const Line& line) {
  PassedTests passed = 0;
  for (std::size_t test = 0; test < kLineTestCount; ++test) {
    const LineTest& t = kLineTests[test];
    if (t.column != kAnywhere && line.word_at(t.column, t.word)) passed |= test_bit(test);
  }
  // Most lines hold none of the words' first bytes: one search for those
  // settles them, and a word is compared only where its first byte stands.
  // The search stops at the NUL, and no word holds one, so a word that
  // begins before the NUL and would go on past it does not match.
  const char* const bytes = line.bytes();
  for (const char* at = std::strpbrk(bytes, kFirstBytes.data()); at != nullptr;
       at = std::strpbrk(at + 1, kFirstBytes.data())) {
    const auto column = static_cast<int>(at - bytes);
    PassedTests candidates = kWordsBeginningWith[static_cast<unsigned char>(*at)];
    for (std::size_t test = 0; candidates != 0; ++test, candidates >>= 1) {
      if ((candidates & 1) != 0 && line.word_at(column, kLineTests[test].word)) {
        passed |= test_bit(test);
      }
    }
  }
  return passed;
}

}  // namespace converter
