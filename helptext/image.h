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

// The image as read, and later the raw bytes of the help text file, which
// overwrite it once the code area has been written.
extern unsigned char image_buffer[kImageBufferSize];

// The image sum of the supported firmware release as quidor was built; the
// operator's QUIDOR_IMAGE_SUM takes its place (image_sum_setting.h).
extern const std::uint16_t default_image_sum;

// Reads the image in one request. Accepts it, and then closes the stream,
// when 26,974 to 28,672 bytes came without a read error.
bool read_image(platform::InStream& image);

// True when the image sum of the image buffer is `expected`, that of the
// supported release.
bool check_image(std::uint16_t expected);

// The image sum of the image buffer.
std::uint16_t image_sum_of_image();

// Writes the first `count` bytes of the image buffer. True when all of them
// were written and the stream reports no error; the stream is flushed so
// that a write error shows at this step.
bool write_image(platform::OutStream& output, std::uint16_t count);

}  // namespace helptext
