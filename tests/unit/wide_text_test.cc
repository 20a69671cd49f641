// Every name the Windows programs are given goes through these conversions
// twice, into UTF-8 from the command line and back into UTF-16 for the file
// functions, so a name comes back as given only if both are exact: for
// every script, for a code point past U+FFFF, and for a surrogate without
// its partner, which a Windows name may hold.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/wide_text.h"

namespace {

using platform::kReplacementCharacter;

struct Name {
  const char* what;
  std::u16string wide;
  std::string utf8;  // what the tools hold it as
};

TEST(WideText, EveryNameComesBackAsGiven) {
  const Name names[] = {
      {"ASCII", u"capture.txt", "capture.txt"},
      {"accented Latin", u"Élodie été.txt", "\xC3\x89lodie \xC3\xA9t\xC3\xA9.txt"},
      {"Greek", u"Ωμέγα", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"},
      {"Cyrillic", u"журнал", "\xD0\xB6\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB"},
      {"past U+FFFF", u"\U0001F4E1.txt", "\xF0\x9F\x93\xA1.txt"},
      {"a lone high surrogate", std::u16string(u"a") + char16_t{0xD83D} + u"b",
       "a\xED\xA0\xBD"
       "b"},
      {"a lone low surrogate", std::u16string(u"a") + char16_t{0xDCA1}, "a\xED\xB2\xA1"},
      {"a low surrogate before a high one", std::u16string{char16_t{0xDC00}, char16_t{0xD800}},
       "\xED\xB0\x80\xED\xA0\x80"},
  };
  for (const Name& name : names) {
    SCOPED_TRACE(name.what);
    const std::string held = platform::utf8_of(name.wide.c_str());
    EXPECT_EQ(held, name.utf8);
    EXPECT_EQ(platform::utf16_of<char16_t>(held), name.wide);
  }
}

// Bytes that no conversion from UTF-16 makes, as a header word may hold
// them elsewhere: each byte that begins no character is one U+FFFD, and the
// bytes after it are read afresh.
TEST(WideText, BytesThatAreNoUtf8AreEachOneReplacement) {
  const struct {
    const char* what;
    std::string_view bytes;
    std::u32string points;
  } kCases[] = {
      {"a lone continuation byte", "\x80z", {kReplacementCharacter, U'z'}},
      {"an overlong slash", "\xC0\xAFz", {kReplacementCharacter, kReplacementCharacter, U'z'}},
      {"an overlong three-byte form",
       "\xE0\x80\xAF",
       {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter}},
      {"a sequence cut short", "\xE2\x82z", {kReplacementCharacter, kReplacementCharacter, U'z'}},
      {"past U+10FFFF",
       "\xF4\x90\x80\x80",
       {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter,
        kReplacementCharacter}},
      {"the last code point", "\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::u32string points;
    for (std::string_view rest = c.bytes; !rest.empty();) {
      points.push_back(platform::next_code_point(rest));
    }
    EXPECT_EQ(points, c.points);
  }
}

}  // namespace
