#include "pwdtable/header_line.h"

#include <cstddef>

#include "platform/console_text.h"

namespace pwdtable {

namespace {

constexpr int kLineWidth = 80;
constexpr char kBlanks[] = "                                        ";  // kLineWidth / 2

}  // namespace

std::int16_t header_width(const char* const* words, int count) {
  std::int16_t width = 0;
  for (int i = 0; i < count; ++i) {
    auto room = static_cast<std::size_t>(INT16_MAX - width);
    std::size_t word_width = platform::typed_width(words[i]) + 1;
    width = word_width >= room
                ? std::int16_t{INT16_MAX}
                : static_cast<std::int16_t>(static_cast<std::size_t>(width) + word_width);
  }
  return width;
}

void write_header_line(platform::OutStream& out, const char* const* words, int count) {
  int width = header_width(words, count);
  // A header as wide as the line or wider starts at the left margin; the
  // odd blank of an odd difference is dropped.
  int leading_blanks = width < kLineWidth ? (kLineWidth - width) / 2 : 0;
  out.write(kBlanks, static_cast<std::size_t>(leading_blanks));
  for (int i = 0; i < count; ++i) out.print(platform::Typed{words[i]}, " ");
}

}  // namespace pwdtable
