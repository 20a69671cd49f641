#include "converter/line.h"

#include <cstddef>
#include <utility>

#include "converter/line_tests.h"

namespace converter {

namespace {

template <std::size_t... Byte>
ColumnSet near_word_starts(const char* bytes, std::index_sequence<Byte...> /*bytes*/) {
  return near_columns_holding<kWordFirstBytes.bytes[Byte]...>(bytes);
}

template <std::size_t... Byte>
ColumnSet far_word_starts(const char* bytes, std::index_sequence<Byte...> /*bytes*/) {
  return far_columns_holding<kWordFirstBytes.bytes[Byte]...>(bytes);
}

constexpr auto kEveryFirstByte = std::make_index_sequence<kWordFirstBytes.count>();

}  // namespace

bool Line::read_over(platform::InStream& capture, char after_end) {
  static_assert(kSize == 80);
  // The whole buffer is set first, in a few stores of known length, and
  // the line read over it.
  std::memset(bytes_, after_end, kSize);
  const std::size_t length = capture.read_line(bytes_, kSize);
  if (length == 0) return false;
  blanks_ = near_columns_holding<' '>(bytes_);
  line_ends_ = near_columns_holding<'\n', '\0'>(bytes_);
  word_starts_ = near_word_starts(bytes_, kEveryFirstByte);
  if (length >= kNearColumns) {
    blanks_ = blanks_ | far_columns_holding<' '>(bytes_);
    line_ends_ = line_ends_ | far_columns_holding<'\n', '\0'>(bytes_);
    word_starts_ = word_starts_ | far_word_starts(bytes_, kEveryFirstByte);
  } else if (after_end == ' ') {
    // The NUL stands among the near columns, so every far one holds what
    // lies after it.
    blanks_ = blanks_ | kFarColumns;
  } else {
    line_ends_ = line_ends_ | kFarColumns;
  }
  return true;
}

int Line::find(char c, int from) const {
  if (!holds(from)) return kNoPosition;
  const char* found = std::strchr(bytes_ + from, c);
  return found != nullptr ? static_cast<int>(found - bytes_) : kNoPosition;
}

}  // namespace converter
