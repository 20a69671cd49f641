#include "helptext/image_sum.h"

namespace helptext {

std::uint16_t image_sum(const unsigned char* image) {
  std::uint16_t sum = 0;
  for (std::size_t at = kCheckedRegionStart; at < kCheckedRegionEnd; at += 2) {
    const int word = image[at] | image[at + 1] << 8;
    // The truncation is the wrap of the 16-bit sum.
    sum = static_cast<std::uint16_t>(sum + word);
  }
  return sum;
}

}  // namespace helptext
