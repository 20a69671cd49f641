#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "converter/line.h"

namespace converter {

// What the conversion makes of a line that passes a test: the translator it
// hands the line to (translators.h).
enum class Translation {
  kArp,            // translate_arp
  kIpRouteNetRom,  // translate_iproute: the interface is the word Net/Rom
  kIpRoutePort,    // translate_iproute: the interface is a port
  kLockedRoute,    // translate_routes
  kIpAddress,      // translate_ipaddress
  kMode,           // translate_mode, on the values line that follows
  kParms,          // translate_parm_value, on the two values lines that follow
};

inline constexpr int kAnywhere = -1;

// A test for a line of one of the node's displays: `word` at `column`
// (byte for byte, whatever the line's end), or kAnywhere: the word anywhere
// in the line up to its NUL, also inside a longer word. A line is searched
// for such a word where its `mark`, one of its bytes, stands.
struct LineTest {
  std::string_view word;
  int column;
  Translation translation;
  char mark = '\0';
};

// Every test a capture line meets, in the order the run applies them. They
// do not exclude one another: a line that passes several yields the command
// of each, in this order. The capture generator that the end-to-end tests
// hold the converter to (scripts/make_capture.py) models the same
// displays on its own: a changed word or column changes it too. The words
// looked for anywhere are marked by as few bytes as there can be, each
// letter in either case counting once: "parm" by its m, as "mode" is.
inline constexpr LineTest kLineTests[] = {
    {"AX.25", 20, Translation::kArp},  // an ARP table line
    {"Net/Rom", 20, Translation::kArp},
    {"Net/Rom", 22, Translation::kIpRouteNetRom},  // an IP route line
    {"Port", 22, Translation::kIpRoutePort},
    {"!", kAnywhere, Translation::kLockedRoute, '!'},  // a locked NET/ROM route line
    {"My IP address", kAnywhere, Translation::kIpAddress, 'M'},
    {"mode", kAnywhere, Translation::kMode, 'm'},
    {"parm", kAnywhere, Translation::kParms, 'm'},
};
inline constexpr std::size_t kLineTestCount = std::size(kLineTests);

// Where the mark of a word looked for anywhere stands in it.
constexpr int mark_offset(const LineTest& test) {
  return static_cast<int>(test.word.find(test.mark));
}

// The marks of the words looked for anywhere, each once: the line finds
// where they stand as it is read (line.h).
struct WordMarks {
  std::array<char, kLineTestCount> bytes{};
  std::size_t count = 0;
};

static_assert(std::none_of(std::begin(kLineTests), std::end(kLineTests),
                           [](const LineTest& test) {
                             return test.column == kAnywhere && mark_offset(test) < 0;
                           }),
              "a word looked for anywhere holds its mark");

constexpr WordMarks word_marks() {
  WordMarks marks;
  for (const LineTest& test : kLineTests) {
    const auto listed = marks.bytes.begin() + marks.count;
    if (test.column == kAnywhere && std::find(marks.bytes.begin(), listed, test.mark) == listed) {
      marks.bytes[marks.count++] = test.mark;
    }
  }
  return marks;
}

inline constexpr WordMarks kWordMarks = word_marks();

// The tests a line passes, as a set: bit i stands for kLineTests[i].
using PassedTests = unsigned;
static_assert(kLineTestCount <= sizeof(PassedTests) * 8);

inline constexpr PassedTests test_bit(std::size_t test) { return PassedTests{1} << test; }
// The tests that come after `test` in the table.
inline constexpr PassedTests tests_after(std::size_t test) { return ~PassedTests{0} << test << 1; }

// The tests that `line` passes, all of them found in one pass over it.
PassedTests passed_tests(const Line& line);

}  // namespace converter
