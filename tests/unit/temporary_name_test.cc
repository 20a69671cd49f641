// The name of the new file beside an output must fit in its directory with
// the ending of a second run's name too, whatever the output's name: a name
// that does not fit would leave the output to be written in place. A cut
// falls between characters, so the name stays UTF-8.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/temporary_name.h"

namespace {

using platform::kUniqueEnding;

struct Named {
  const char* what;
  std::string name;
  std::string temporary;
};

TEST(TemporaryName, FitsWithTheEndingOfASecondName) {
  constexpr std::size_t kLongest = 255;
  const std::string cyrillic = "\xD0\xB6";  // one character, two bytes
  const Named names[] = {
      {"short", "NEW2.Q7R", ".NEW2.Q7R.new"},
      {"the longest kept whole", std::string(243, 'n'), "." + std::string(243, 'n') + ".new"},
      {"one byte more, cut", std::string(244, 'n'), "." + std::string(243, 'n') + ".new"},
      {"the longest name there is", std::string(255, 'n'), "." + std::string(243, 'n') + ".new"},
      {"cut between two-byte characters",
       [&] {
         std::string name;
         for (int i = 0; i < 130; ++i) name += cyrillic;
         return name;
       }(),
       [&] {
         std::string name = ".";
         for (int i = 0; i < 121; ++i) name += cyrillic;
         return name + ".new";
       }()},
  };
  for (const Named& named : names) {
    const platform::TemporaryName temporary(named.name.c_str(), kLongest);
    ASSERT_TRUE(temporary.fits()) << named.what;
    EXPECT_EQ(temporary.text(), named.temporary) << named.what;
    EXPECT_LE(std::strlen(temporary.text()) + sizeof kUniqueEnding - 1, kLongest) << named.what;
  }
}

TEST(TemporaryName, NoNameInADirectoryOfNamesTooShort) {
  EXPECT_FALSE(platform::TemporaryName("out", 12).fits());
  const platform::TemporaryName shortest("out", 13);
  EXPECT_TRUE(shortest.fits());
  EXPECT_STREQ(shortest.text(), ".o.new");
}

}  // namespace
