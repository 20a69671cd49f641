#include "converter/line.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "converter/line_classifier.h"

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
    stored_ = scans_found_ = false;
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
  find_scan_columns(Nuls::kMaybe);
  // Such a line may hold a NUL, which ends its text.
  const ColumnSet ends = columns_.line_ends;
  word_marks_ = all_word_marks(bytes_, kEveryMark) & columns_before(ends.first(0, kSize));
  return true;
}

void Line::store_in_buffer() const {
  std::memset(bytes_, after_end_, kSize);
  std::memcpy(bytes_, in_place_, static_cast<std::size_t>(known_));
  // The LF, which a piece of a longer line does not have: its NUL goes
  // over it.
  bytes_[known_] = '\n';
  bytes_[length_] = '\0';
  stored_ = true;
}

// The columns before `known_` are found among the line's characters, where
// they stand. From there on the line holds its LF, its NUL and then
// `after_end_`.
void Line::find_scan_columns(Nuls line_nuls) const {
  const char* const first_char = chars();
  const bool may_hold_nul = line_nuls == Nuls::kMaybe;
  scans_found_ = true;
  if (length_ <= kFirstWordEnd) {
    // A line that ends in its first 64 columns, as nearly every line of a
    // capture does, is found in one word, the only one its scans read: the
    // line's characters, then its line ends (LF and NUL), then the fill,
    // blanks or NULs.
    const std::uint64_t found = first_word_before(known_);
    const std::uint64_t blanks = first_word_holding<' '>(first_char, known_) & found;
    std::uint64_t nuls = 0;
    if (may_hold_nul) nuls = first_word_holding<'\0'>(first_char, known_) & found;
    const std::uint64_t not_fill = after_end_ == ' ' ? first_word_before(length_ + 1) : ~found;
    const std::uint64_t far_blanks = after_end_ == ' ' ? ~std::uint64_t{0} : 0;
    columns_.blanks = {{blanks | ~(not_fill | found), far_blanks}};
    columns_.line_ends = {{nuls | (~found & not_fill), ~far_blanks}};
    columns_.field_ends = {{blanks | nuls | ~found, ~std::uint64_t{0}}};
    columns_.characters = {{found & ~(blanks | nuls), 0}};
    columns_.first_word_end = 64;
    columns_.first_end = may_hold_nul ? std::countr_zero(columns_.line_ends.words[0]) : known_;
    return;
  }
  ColumnSet blanks = columns_holding<' '>(first_char);
  ColumnSet nuls{};
  if (may_hold_nul) nuls = columns_holding<'\0'>(first_char);
  const ColumnSet found = columns_before(known_);
  const ColumnSet up_to_nul = columns_before(length_ + 1);
  blanks = blanks & found;
  ColumnSet ends = (nuls & found) | (up_to_nul & ~found);
  if (after_end_ == ' ') {
    blanks = blanks | ~up_to_nul;
  } else {
    ends = ends | ~up_to_nul;
  }
  columns_ = {blanks, ends, blanks | ends, ~(blanks | ends), 0, ends.first(0, kSize)};
}

}  // namespace converter
