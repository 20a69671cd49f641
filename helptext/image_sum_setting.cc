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

std::optional<std::uint16_t> parse_image_sum(const char* text) {
  const char* begin = text + std::strspn(text, kAroundValue);
  const char* end = begin + std::strlen(begin);
  while (end != begin && std::strchr(kAroundValue, end[-1]) != nullptr) --end;

  int base = 10;
  if (end - begin >= 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
    base = 16;
    begin += 2;
  }
  if (begin == end) return std::nullopt;
  // Counted in a wider type and stopped at the first step past 16 bits, so
  // that any number of leading zeros is taken and no overlong value wraps.
  long value = 0;
  for (const char* at = begin; at != end; ++at) {
    const int digit = digit_value(*at, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > 0xFFFF) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

std::optional<ExpectedImageSum> expected_image_sum(const char* setting) {
  if (setting == nullptr || *setting == '\0') {
    return ExpectedImageSum{default_image_sum, SumSource::kBuildDefault};
  }
  const std::optional<std::uint16_t> set = parse_image_sum(setting);
  if (!set) return std::nullopt;
  return ExpectedImageSum{*set, SumSource::kEnvironment};
}

ImageSumText format_image_sum(std::uint16_t sum) {
  ImageSumText formatted{};
  formatted.text[0] = '0';
  formatted.text[1] = 'x';
  for (int digit = 0; digit < 4; ++digit) {
    formatted.text[2 + digit] = kHexDigits[(sum >> (12 - 4 * digit)) & 0xF];
  }
  formatted.text[6] = '\0';
  return formatted;
}

}  // namespace helptext
