#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace helptext {

// Image part 2: a code area that is copied unchanged, then a help text area
// of at most 1,698 bytes that is written anew.
inline constexpr std::uint16_t kCodeAreaSize = 26974;
inline constexpr std::uint16_t kHelpTextAreaSize = 1698;
inline constexpr std::uint16_t kLongestImage = kCodeAreaSize + kHelpTextAreaSize;  // 28,672
// Eight bytes more than the longest image, so that a longer file shows
// itself by delivering more than 28,672 bytes.
inline constexpr std::uint16_t kImageBufferSize = kLongestImage + 8;  // 28,680

// The image sum of the supported firmware release as quidor was built; the
// operator's QUIDOR_IMAGE_SUM takes its place (image_sum_setting.h).
extern const std::uint16_t default_image_sum;

// Image part 2 as one run read it.
class Image {
 public:
  // Reads the image in one request. Accepts it when 26,974 to 28,672 bytes
  // came without a read error.
  bool read(platform::InStream& file);

  // The image sum of the image as read.
  std::uint16_t sum() const;

  // True when the image sum is `expected`, that of the supported release.
  bool check(std::uint16_t expected) const { return sum() == expected; }

  // Writes the first `count` bytes of the image. True when all of them were
  // written and the stream reports no error; the stream is flushed so that a
  // write error shows at this step.
  bool write(platform::OutStream& output, std::uint16_t count) const;

 private:
  // Left as it is until read: only the bytes read are ever looked at, and
  // clearing it would touch every page of it at the start of each run.
  unsigned char bytes_[kImageBufferSize];
};

}  // namespace helptext
