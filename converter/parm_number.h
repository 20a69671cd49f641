#pragma once

#include <cstddef>
#include <string_view>

namespace converter {

// The number of the next parameter value, kept as its decimal digits: each
// value's command takes the number as text, and counting on in the digits
// is a step on the last digit nearly every time, where writing a binary
// number out in decimal takes a division for every two digits. Starts at
// 1. Its 20 digits hold more values than any capture can: the search for
// the digit a carry ends on always stops at one.
class ParmNumber {
 public:
  // How many bytes past what text_and_blank() gives are readable.
  static constexpr std::size_t kReadablePast = 16;

  // The number's decimal text, and a blank after it.
  std::string_view text_and_blank() const { return {digits_ + kDigits - length_, length_ + 1}; }

  // Counts on by one: nearly every time a step of the last digit alone.
  void advance() {
    if (digits_[kDigits - 1] != '9') {
      ++digits_[kDigits - 1];
      return;
    }
    std::size_t at = kDigits - 1;
    while (digits_[at] == '9') digits_[at--] = '0';
    ++digits_[at];
    if (at < kDigits - length_) ++length_;
  }

 private:
  static constexpr std::size_t kDigits = 20;
  // The number is the last length_ digits; those before it are '0', so
  // that a carry out of its first digit finds a digit to end on. A blank
  // follows them, and bytes that are no digit, for a copy of whole blocks.
  char digits_[kDigits + 1 + kReadablePast] = {'0', '0', '0', '0', '0', '0', '0',
                                               '0', '0', '0', '0', '0', '0', '0',
                                               '0', '0', '0', '0', '0', '1', ' '};
  std::size_t length_ = 1;
};

}  // namespace converter
