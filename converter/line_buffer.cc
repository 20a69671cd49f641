#include "converter/line_buffer.h"

#include <cstring>

namespace converter {

char line[kLineSize];
int scan_position;

bool read_capture_line(platform::InStream& capture) {
  return capture.read_line(line, kLineSize) > 0;
}

bool read_follow_on_line(platform::InStream& capture) {
  std::size_t length = capture.read_line(line, kLineSize);
  if (length == 0) return false;
  std::memset(line + length + 1, '\0', kLineSize - length - 1);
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

unsigned line_words() {
  unsigned found = 0;
  const char* const end = line + kLineSize;
  // The search stops at the NUL, and no word holds one, so every match lies
  // before it.
  for (const char* at = std::strpbrk(line, kFirstCharacters); at != nullptr;
       at = std::strpbrk(at + 1, kFirstCharacters)) {
    for (const Word& word : kWords) {
      if (*at == word.text[0] && static_cast<std::size_t>(end - at) >= word.length &&
          std::memcmp(at, word.text, word.length) == 0) {
        found |= word.bit;
      }
    }
  }
  return found;
}

void blank_line() { std::memset(line, ' ', kLineSize); }

void reset_line_buffer() {
  std::memset(line, '\0', kLineSize);
  scan_position = 0;
}

}  // namespace converter
