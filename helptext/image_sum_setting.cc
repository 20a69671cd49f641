/*
 * Turns the operator's setting into the 16-bit sum that images are held to, and a sum back into
 * text. expected_image_sum() takes the build's default or hands the setting to parse_image_sum(),
 * which values each character through digit_value(). What format_image_sum() writes, that parser
 * reads back as the same number.
 */
#include "helptext/image_sum_setting.h"

#include <cstring>

#include "helptext/image.h"

namespace helptext {

namespace {

constexpr char kAroundValue[] = " \t\r\n";
constexpr char kHexDigits[] = "0123456789ABCDEF";

int digit_value(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0' < base ? c - '0' : -1;
  if (base != 16) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool parse_image_sum(const char* text, std::uint16_t& sum) {
  const char* begin = text + std::strspn(text, kAroundValue);
  const char* end = begin + std::strlen(begin);
  while (end != begin && std::strchr(kAroundValue, end[-1]) != nullptr) --end;

  int base = 10;
  if (end - begin >= 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
    base = 16;
    begin += 2;
  }
  // Refuses a bare 0x and a text of blanks alone, which would otherwise pass as 0.
  if (begin == end) return false;
  // Counted in a wider type and stopped at the first step past 16 bits, so
  // that any number of leading zeros is taken and no overlong value wraps.
  long value = 0;
  for (const char* at = begin; at != end; ++at) {
    const int digit = digit_value(*at, base);
    if (digit < 0) return false;
    value = value * base + digit;
    if (value > 0xFFFF) return false;
  }
  sum = static_cast<std::uint16_t>(value);
  return true;
}

bool expected_image_sum(const char* setting, ExpectedImageSum& expected) {
  if (setting == nullptr || *setting == '\0') {
    expected = {default_image_sum, false};
    return true;
  }
  // Set before parsing, so it holds on a refusal too; value is then unchanged, since
  // parse_image_sum() stores only on success.
  expected.from_environment = true;
  return parse_image_sum(setting, expected.value);
}

void format_image_sum(std::uint16_t sum, char (&text)[7]) {
  text[0] = '0';
  text[1] = 'x';
  for (int digit = 0; digit < 4; ++digit) {
    // Highest digit first: for 0x1A2B the shifts by 12, 8, 4 and 0 give 1, A, 2 and B.
    text[2 + digit] = kHexDigits[(sum >> (12 - 4 * digit)) & 0xF];
  }
  text[6] = '\0';
}

}  // namespace helptext
