#include "converter/line_buffer.h"

#include <cstddef>

namespace converter {

bool Line::read_values(platform::InStream& capture) {
  const std::size_t length = capture.read_line(bytes_, kSize);
  if (length == 0) return false;
  std::memset(bytes_ + length + 1, '\0', kSize - length - 1);
  return true;
}

namespace {

struct Word {
  const char* text;
  std::size_t length;
  unsigned bit;
};

constexpr Word kWords[] = {
    {"!", 1, kLockMark},
    {"My IP address", 13, kMyIpAddress},
    {"mode", 4, kModeWord},
    {"parm", 4, kParmWord},
};
constexpr char kFirstCharacters[] = "!Mmp";

}  // namespace

unsigned Line::words() const {
  // Every line is tested for all four words, and most hold none of their
  // first characters: one search for those settles most lines, and a word
  // is compared only where its first character stands. The search stops at
  // the NUL, and no word holds one, so every match lies before it.
  unsigned found = 0;
  const char* const end = bytes_ + kSize;
  for (const char* start = std::strpbrk(bytes_, kFirstCharacters); start != nullptr;
       start = std::strpbrk(start + 1, kFirstCharacters)) {
    for (const Word& word : kWords) {
      if (*start == word.text[0] && static_cast<std::size_t>(end - start) >= word.length &&
          std::memcmp(start, word.text, word.length) == 0) {
        found |= word.bit;
      }
    }
  }
  return found;
}

int Line::find(char c, int from) const {
  if (!holds(from)) return kNoPosition;
  const char* found = std::strchr(bytes_ + from, c);
  return found != nullptr ? static_cast<int>(found - bytes_) : kNoPosition;
}

}  // namespace converter
