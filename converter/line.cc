#include "converter/line.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "converter/line_tests.h"

namespace converter {

namespace {

template <std::size_t... Byte>
std::uint64_t first_word_starts(const char* bytes, int known,
                                std::index_sequence<Byte...> /*bytes*/) {
  return first_word_holding<kWordFirstBytes.bytes[Byte]...>(bytes, known);
}

template <std::size_t... Byte>
ColumnSet all_word_starts(const char* bytes, std::index_sequence<Byte...> /*bytes*/) {
  return columns_holding<kWordFirstBytes.bytes[Byte]...>(bytes);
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
  // A line that ends in its first 64 columns, as nearly every line of a
  // capture does, is found in one word: every column after it holds
  // `after_end`, in the second word too.
  constexpr int kFirstWordEnd = 62;
  if (length <= kFirstWordEnd) {
    const std::uint64_t found = first_word_before(known);
    const std::uint64_t up_to_nul = first_word_before(length + 1);
    const std::uint64_t blanks = first_word_holding<' '>(from, known) & found;
    std::uint64_t nuls = 0;
    if (source == nullptr) nuls = first_word_holding<'\0'>(from, known) & found;
    const std::uint64_t ends = nuls | (up_to_nul & ~found);
    const std::uint64_t filled = after_end == ' ' ? ~std::uint64_t{0} : 0;
    const std::uint64_t after = ~up_to_nul;
    columns_.blanks = {{blanks | (after & filled), filled}};
    columns_.line_ends = {{ends | (after & ~filled), ~filled}};
    columns_.field_ends = {{blanks | ends | after, ~std::uint64_t{0}}};
    columns_.first_word_end = 64;
    word_starts_ = {{first_word_starts(from, known, kEveryFirstByte) &
                         first_word_before(std::countr_zero(ends)),
                     0}};
    return true;
  }
  ColumnSet blanks = columns_holding<' '>(from);
  ColumnSet nuls{};
  if (source == nullptr) nuls = columns_holding<'\0'>(from);
  const ColumnSet words = all_word_starts(from, kEveryFirstByte);
  const ColumnSet found = columns_before(known);
  const ColumnSet up_to_nul = columns_before(length + 1);
  blanks = blanks & found;
  ColumnSet ends = (nuls & found) | (up_to_nul & ~found);
  if (after_end == ' ') {
    blanks = blanks | ~up_to_nul;
  } else {
    ends = ends | ~up_to_nul;
  }
  columns_ = {blanks, ends, blanks | ends, 0};
  word_starts_ = words & columns_before(ends.first(0, kSize));
  return true;
}

int Line::find(char c, int from) const {
  if (!holds(from)) return kNoPosition;
  const char* found = std::strchr(bytes_ + from, c);
  return found != nullptr ? static_cast<int>(found - bytes_) : kNoPosition;
}

}  // namespace converter
