// The converter makes every line test in one pass over the line; each test
// must pass exactly where a test of its own would pass: a column test on
// the bytes at its column, whatever the line's end, and a word anywhere up
// to the line's NUL.

#include "converter/line_classifier.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "converter/line.h"
#include "platform/in_stream.h"
#include "tests/unit/read_line.h"

namespace converter {
namespace {

PassedTests tested_one_by_one(const Line& line) {
  PassedTests passed = 0;
  for (std::size_t test = 0; test < kLineTestCount; ++test) {
    const LineTest& t = kLineTests[test];
    const bool passes =
        t.column == kAnywhere
            ? std::strstr(line.text(), std::string(t.word).c_str()) != nullptr
            : std::memcmp(line.bytes() + t.column, t.word.data(), t.word.size()) == 0;
    if (passes) passed |= test_bit(test);
  }
  return passed;
}

// The tests that `text` passes as the conversion makes them: on the line as
// read, left where the reader leaves a line of a text capture whose lines
// end in CR LF, before it is stored.
PassedTests passed_as_read(const std::string& text, bool first_line) {
  std::string capture_bytes = (first_line ? "" : "the line before\r\n") + text;
  if (!capture_bytes.empty() && capture_bytes.back() == '\n')
    capture_bytes.insert(capture_bytes.size() - 1, 1, '\r');
  platform::InStream capture;
  capture.open_memory(capture_bytes.data(), capture_bytes.size(), platform::Mode::kText);
  Line line;
  if (!first_line) {
    EXPECT_TRUE(line.read(capture));
  }
  EXPECT_TRUE(line.read(capture));
  return passed_tests(line);
}

TEST(LineTests, PassWhereEachTestAlonePasses) {
  const std::string longest(75, 'x');
  const std::string lines[] = {
      "\n",
      "> 1 NODE1:N0CALL-2   200 !\n",
      "NODE1:N0CALL-1} My IP address: 44.1.2.1\n",
      "NODE1:N0CALL-1} mode\n",
      "NODE1:N0CALL-1} parms\n",
      "44.1.2.3            AX.25   N0CALL-1   1\n",
      "44.1.2.9            Net/Rom   N0CALL-9\n",  // an m, no word
      "44.128.0.0      16    Port 2    44.1.2.3\n",
      "44.1.2.3        32    Net/Rom  44.1.2.4\n",
      "44.1.2.3           AX.25 ax.25 at 19, AX.25 at 21\n",
      "short\n",                      // the column tests look past the line's end
      "44.1.2.3            AX.25\n",  // words that end their lines
      "44.128.0.0      16    Port",
      "Mode settings, Parm, my IP address, MY IP ADDRESS\n",
      "modem parmesan\n",
      "mmode pparm MMy IP address !!\n",
      "mod par My IP addres\n",
      "parm mode My IP address !\n",
      longest + "mode",  // a word that ends the 79-character buffer
      longest + "xmod",  // a word cut short by the buffer's end
      longest + "x!\n",
      std::string(78, 'p') + "\n",
  };
  for (const std::string& text : lines) {
    for (bool first_line : {true, false}) {
      ASSERT_LE(text.size(), static_cast<std::size_t>(Line::kSize - 1));
      const Line line = read_line(text, first_line);
      EXPECT_EQ(passed_tests(line), tested_one_by_one(line)) << '"' << text << '"';
      EXPECT_EQ(passed_as_read(text, first_line), tested_one_by_one(line)) << '"' << text << '"';
    }
  }
}

TEST(LineTests, NoWordRunsOnIntoTheNextPiece) {
  // A line longer than the buffer comes in pieces of 79 characters, each
  // ended by the buffer's NUL: a word that the piece's end cuts is in
  // neither piece, wherever the reader left the line.
  for (const std::string cut : {"mod|e", "par|m", "My IP addres|s"}) {
    const std::size_t bar = cut.find('|');
    const std::string text =
        std::string(79 - bar, 'x') + cut.substr(0, bar) + cut.substr(bar + 1) + "\n";
    for (bool first_line : {true, false}) {
      EXPECT_EQ(passed_as_read(text, first_line), 0u) << cut;
      EXPECT_EQ(passed_tests(read_line(text, first_line)), 0u) << cut;
    }
  }
}

TEST(LineTests, NoWordAfterTheNulCounts) {
  const Line after_nul = read_line(std::string("abc\0mode parm ! My IP address\n", 30), false);
  const Line across_nul = read_line(std::string("mo\0de", 5), false);
  for (const Line* line : {&after_nul, &across_nul}) {
    for (std::size_t test = 0; test < kLineTestCount; ++test) {
      if (kLineTests[test].column == kAnywhere) {
        EXPECT_EQ(passed_tests(*line) & test_bit(test), 0u) << kLineTests[test].word;
      }
    }
  }
}

}  // namespace
}  // namespace converter
