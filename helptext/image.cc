#include "helptext/image.h"

#include "helptext/image_sum.h"

#ifndef QUIDOR_IMAGE_SUM
#error "QUIDOR_IMAGE_SUM must be defined by the build (0 to 65535)"
#endif
static_assert(QUIDOR_IMAGE_SUM >= 0 && QUIDOR_IMAGE_SUM <= 0xFFFF,
              "QUIDOR_IMAGE_SUM must be a 16-bit value");

namespace helptext {

unsigned char image_buffer[kImageBufferSize];

const std::uint16_t default_image_sum = QUIDOR_IMAGE_SUM;

bool read_image(platform::InStream& image) {
  const auto delivered = static_cast<std::uint16_t>(image.read(image_buffer, kImageBufferSize));
  if (delivered < kCodeAreaSize || delivered > kLongestImage || image.failed()) {
    return false;
  }
  image.close();
  return true;
}

bool check_image(std::uint16_t expected) { return image_sum_of_image() == expected; }

std::uint16_t image_sum_of_image() { return image_sum(image_buffer); }

bool write_image(platform::OutStream& output, std::uint16_t count) {
  const std::size_t written = output.write(image_buffer, count);
  output.flush();
  return written == count && !output.failed();
}

}  // namespace helptext
