/*
 * Loads image part 2 into a fixed buffer, sums its checked region and writes a leading run of it
 * back out.
 */
#include "helptext/image.h"

#include "helptext/image_sum.h"

#ifndef QUIDOR_IMAGE_SUM
#error "QUIDOR_IMAGE_SUM must be defined by the build (0 to 65535)"
#endif
static_assert(QUIDOR_IMAGE_SUM >= 0 && QUIDOR_IMAGE_SUM <= 0xFFFF,
              "QUIDOR_IMAGE_SUM must be a 16-bit value");

namespace helptext {

const std::uint16_t default_image_sum = QUIDOR_IMAGE_SUM;

bool Image::read(platform::InStream& file) {
  const auto delivered = static_cast<std::uint16_t>(file.read(bytes_, kImageBufferSize));
  // The lower bound also means that sum(), and a write of the code area, touch only bytes the read
  // delivered.
  return delivered >= kCodeAreaSize && delivered <= kLongestImage && !file.failed();
}

std::uint16_t Image::sum() const { return image_sum(bytes_); }

bool Image::write(platform::OutStream& output, std::uint16_t count) const {
  output.write(bytes_, count);
  return output.flush();
}

}  // namespace helptext
