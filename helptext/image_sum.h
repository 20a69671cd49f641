#pragma once

#include <cstddef>
#include <cstdint>

namespace helptext {

// The checked region of the code area: the words whose sum identifies the
// supported firmware release. The last word of the code area, at 26,972,
// lies outside it.
inline constexpr std::size_t kCheckedRegionStart = 4224;
inline constexpr std::size_t kCheckedRegionEnd = 26972;  // excluded

// The image sum: the 16-bit little-endian words of the checked region added
// up, every carry out of the top bit dropped. `image` must hold at least
// kCheckedRegionEnd bytes.
std::uint16_t image_sum(const unsigned char* image);

}  // namespace helptext
