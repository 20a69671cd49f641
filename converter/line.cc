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
  static_assert(kSize == 80 && platform::InStream::kLookahead >= kSize);
  // The whole buffer is set first, in a few stores of known length, and
  // the line read over it.
  std::memset(bytes_, after_end, kSize);
  const char* source = nullptr;
  const int length = static_cast<int>(capture.read_line(bytes_, kSize, source));
  if (length == 0) return false;
  // The columns before `known` are found among the bytes at `from`: the
  // line's characters but its LF, the last of them if it has one. From
  // there on the line holds its LF, its NUL and then `after_end`. A line
  // that the reader took as it stood in its buffer is found there, where
  // the copy's stores have not just written, and holds no NUL.
  const char* const from = source != nullptr ? source : bytes_;
  const int known = bytes_[length - 1] == '\n' ? length - 1 : length;
  ColumnSet nuls{};
  blanks_ = near_columns_holding<' '>(from);
  if (source == nullptr) nuls = near_columns_holding<'\0'>(from);
  word_starts_ = near_word_starts(from, kEveryFirstByte);
  if (known > kNearColumns) {
    blanks_ = blanks_ | far_columns_holding<' '>(from);
    if (source == nullptr) nuls = nuls | far_columns_holding<'\0'>(from);
    word_starts_ = word_starts_ | far_word_starts(from, kEveryFirstByte);
  }
  const ColumnSet found = columns_before(known);
  const ColumnSet up_to_nul = columns_before(length + 1);
  blanks_ = blanks_ & found;
  line_ends_ = (nuls & found) | (up_to_nul & ~found);
  word_starts_ = word_starts_ & found;
  if (after_end == ' ') {
    blanks_ = blanks_ | ~up_to_nul;
  } else {
    line_ends_ = line_ends_ | ~up_to_nul;
  }
  return true;
}

int Line::find(char c, int from) const {
  if (!holds(from)) return kNoPosition;
  const char* found = std::strchr(bytes_ + from, c);
  return found != nullptr ? static_cast<int>(found - bytes_) : kNoPosition;
}

}  // namespace converter
