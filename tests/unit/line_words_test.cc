// The converter finds the words of its contains tests in one pass over the
// line; each must be found exactly where a search for it alone, up to the
// line's NUL, would find it.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "converter/line_buffer.h"
#include "tests/unit/read_line.h"

namespace converter {
namespace {

unsigned searched_one_by_one(const Line& line) {
  unsigned found = 0;
  if (line.contains("!")) found |= kLockMark;
  if (line.contains("My IP address")) found |= kMyIpAddress;
  if (line.contains("mode")) found |= kModeWord;
  if (line.contains("parm")) found |= kParmWord;
  return found;
}

TEST(LineWords, FindWhatEachSearchAloneFinds) {
  const std::string longest(75, 'x');
  const std::string lines[] = {
      "\n",
      "> 1 NODE1:N0CALL-2   200 !\n",
      "NODE1:N0CALL-1} My IP address: 44.1.2.1\n",
      "NODE1:N0CALL-1} mode\n",
      "NODE1:N0CALL-1} parms\n",
      "44.1.2.9            Net/Rom   N0CALL-9\n",  // an m, no word
      "Mode settings, Parm, my IP address, MY IP ADDRESS\n",
      "modem parmesan\n",
      "mmode pparm MMy IP address !!\n",
      "mod par My IP addres\n",
      "! My IP address mode parm\n",
      longest + "mode",  // a word that ends the 79-character buffer
      longest + "xmod",  // a word cut short by the buffer's end
      longest + "x!\n",
      std::string(78, 'p') + "\n",
  };
  for (const std::string& text : lines) {
    for (bool first_line : {true, false}) {
      ASSERT_LE(text.size(), static_cast<std::size_t>(Line::kSize - 1));
      const Line line = read_line(text, first_line);
      EXPECT_EQ(line.words(), searched_one_by_one(line)) << '"' << text << '"';
    }
  }
}

TEST(LineWords, NothingAfterTheNulCounts) {
  EXPECT_EQ(read_line(std::string("abc\0mode parm ! My IP address\n", 30), false).words(), 0u);
  // A word that begins before the NUL and would end after it.
  EXPECT_EQ(read_line(std::string("mo\0de", 5), false).words(), 0u);
}

TEST(LineWords, AllFourInOneLine) {
  EXPECT_EQ(read_line("parm mode My IP address !\n", false).words(),
            kLockMark | kMyIpAddress | kModeWord | kParmWord);
}

}  // namespace
}  // namespace converter
