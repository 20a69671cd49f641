// The driver finds the words of its contains tests in one pass over the
// line; each must be found exactly where a search for it alone, up to the
// line's NUL, would find it.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "converter/driver.h"
#include "converter/line_buffer.h"

namespace converter {
namespace {

unsigned searched_one_by_one() {
  unsigned found = 0;
  if (std::strstr(line, "!") != nullptr) found |= kLockMark;
  if (std::strstr(line, "My IP address") != nullptr) found |= kMyIpAddress;
  if (std::strstr(line, "mode") != nullptr) found |= kModeWord;
  if (std::strstr(line, "parm") != nullptr) found |= kParmWord;
  return found;
}

// Puts `size` bytes (a NUL among them, or at the end) in the line buffer
// over what `fill` left there: NULs before the first line, blanks after.
void place(const char* bytes, std::size_t size, char fill) {
  reset_state();
  std::memset(line, fill, kLineSize);
  std::memcpy(line, bytes, size);
}

TEST(LineWords, FindWhatEachSearchAloneFinds) {
  const std::string longest(75, 'x');
  const std::string lines[] = {
      "",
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
    for (char fill : {'\0', ' '}) {
      ASSERT_LE(text.size(), static_cast<std::size_t>(kLongestLine));
      place(text.c_str(), text.size() + 1, fill);
      EXPECT_EQ(line_words(), searched_one_by_one()) << '"' << text << '"';
    }
  }
}

TEST(LineWords, NothingAfterTheNulCounts) {
  const char bytes[] = "abc\0mode parm ! My IP address\n";
  place(bytes, sizeof bytes, ' ');
  EXPECT_EQ(line_words(), 0u);
  // A word that begins before the NUL and would end after it.
  const char cut[] = "mo\0de";
  place(cut, sizeof cut, ' ');
  EXPECT_EQ(line_words(), 0u);
}

TEST(LineWords, AllFourInOneLine) {
  const char text[] = "parm mode My IP address !\n";
  place(text, sizeof text, ' ');
  EXPECT_EQ(line_words(), kLockMark | kMyIpAddress | kModeWord | kParmWord);
}

}  // namespace
}  // namespace converter
