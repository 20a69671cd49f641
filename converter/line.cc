#include "converter/line.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "converter/line_classifier.h"
#include "platform/short_copy.h"

namespace converter {

namespace {

template <std::size_t... Byte>
std::uint64_t first_word_marks(const char* bytes, int known,
                               std::index_sequence<Byte...> /*bytes*/) {
  return first_word_holding<kWordMarks.bytes[Byte]...>(bytes, known);
}

template <std::size_t... Byte>
ColumnSet all_word_marks(const char* bytes, std::index_sequence<Byte...> /*bytes*/) {
  return columns_holding<kWordMarks.bytes[Byte]...>(bytes);
}

constexpr auto kEveryMark = std::make_index_sequence<kWordMarks.count>();

// A line whose NUL stands at this column or before ends in its first 64
// columns, for the scans: the first blank after its NUL, where blanks
// follow, stands in them too.
constexpr int kFirstWordEnd = 62;

}  // namespace

bool Line::read_from(platform::InStream& capture) {
  static_assert(kSize == 80 && platform::InStream::kLookahead >= kSize);
  if (const platform::InStream::LineInPlace line = capture.read_line_in_place(kSize);
      line.chars != nullptr) {
    // A line taken where it stands holds no NUL; its first line end is its
    // LF, once stored, or the NUL after a piece of a longer line.
    const char* const in = line.chars;
    in_place_ = in;
    known_ = static_cast<int>(line.count);
    length_ = known_ + (line.ended ? 1 : 0);
    stored_ = false;
    if (known_ <= kFirstWordEnd) {
      word_marks_ = {{first_word_marks(in, known_, kEveryMark) & first_word_before(known_), 0}};
    } else {
      word_marks_ = all_word_marks(in, kEveryMark) & columns_before(known_);
    }
    return true;
  }
  // Any other line is read into the buffer, set first in a few stores of
  // known length.
  std::memset(bytes_, after_end_, kSize);
  length_ = static_cast<int>(capture.read_line(bytes_, kSize));
  if (length_ == 0) return false;
  known_ = bytes_[length_ - 1] == '\n' ? length_ - 1 : length_;
  stored_ = true;
  find_scan_columns(bytes_, true);
  // Such a line may hold a NUL, which ends its text.
  const ColumnSet ends = columns_.line_ends;
  word_marks_ = all_word_marks(bytes_, kEveryMark) & columns_before(ends.first(0, kSize));
  return true;
}

void Line::store_in_buffer() {
  stored_ = true;
  constexpr int kBlock = 16;
  constexpr int kNear = 3 * kBlock;
  static_assert(kSize - kNear == 2 * kBlock && 2 * kNear - 1 <= kSize + kReadablePast);
  if (known_ < kNear) {
    // A line of the first three blocks, as nearly every one is: those
    // blocks as they stand where the line was read, the rest of the buffer
    // filled, and then three blocks of the fill from the line's end on put
    // right what followed the line where it was read.
    std::memcpy(bytes_, in_place_, kNear);
    std::memset(bytes_ + kNear, after_end_, 2 * kBlock);
    std::memset(bytes_ + known_, after_end_, kNear);
  } else {
    std::memset(bytes_, after_end_, kSize);
    platform::copy_short(bytes_, in_place_, static_cast<std::size_t>(known_));
  }
  // The LF, which a piece of a longer line does not have: its NUL goes
  // over it.
  bytes_[known_] = '\n';
  bytes_[length_] = '\0';
  // Found where the reader left the line, where the copy's stores have not
  // just written; such a line holds no NUL.
  find_scan_columns(in_place_, false);
}

// The columns before `known_` are found among the line's characters at
// `chars`. From there on the line holds its LF, its NUL and then
// `after_end_`.
void Line::find_scan_columns(const char* chars, bool may_hold_nul) {
  if (length_ <= kFirstWordEnd) {
    // A line that ends in its first 64 columns, as nearly every line of a
    // capture does, is found in one word: every column after it holds
    // `after_end_`, in the second word too.
    const std::uint64_t found = first_word_before(known_);
    const std::uint64_t up_to_nul = first_word_before(length_ + 1);
    const std::uint64_t blanks = first_word_holding<' '>(chars, known_) & found;
    std::uint64_t nuls = 0;
    if (may_hold_nul) nuls = first_word_holding<'\0'>(chars, known_) & found;
    const std::uint64_t ends = nuls | (up_to_nul & ~found);
    const std::uint64_t after = ~up_to_nul;
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    if (after_end_ == ' ') {
      columns_.blanks = {{blanks | after, kAll}};
      columns_.line_ends = {{ends, 0}};
    } else {
      columns_.blanks = {{blanks, 0}};
      columns_.line_ends = {{ends | after, kAll}};
    }
    columns_.field_ends = {{blanks | ends | after, kAll}};
    columns_.characters = {{~(blanks | ends | after), 0}};
    columns_.first_word_end = 64;
    return;
  }
  ColumnSet blanks = columns_holding<' '>(chars);
  ColumnSet nuls{};
  if (may_hold_nul) nuls = columns_holding<'\0'>(chars);
  const ColumnSet found = columns_before(known_);
  const ColumnSet up_to_nul = columns_before(length_ + 1);
  blanks = blanks & found;
  ColumnSet ends = (nuls & found) | (up_to_nul & ~found);
  if (after_end_ == ' ') {
    blanks = blanks | ~up_to_nul;
  } else {
    ends = ends | ~up_to_nul;
  }
  columns_ = {blanks, ends, blanks | ends, ~(blanks | ends), 0};
}

int Line::find(char c, int from) const {
  if (!holds(from)) return kNoPosition;
  const char* found = std::strchr(bytes_ + from, c);
  return found != nullptr ? static_cast<int>(found - bytes_) : kNoPosition;
}

}  // namespace converter
