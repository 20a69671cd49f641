#pragma once

#include <cstdint>
#include <optional>

namespace helptext {

// The name of the environment setting with which an operator names the image
// sum of his own firmware release, in place of the one quidor was built with.
inline constexpr char kImageSumVariable[] = "QUIDOR_IMAGE_SUM";

// Where the image sum in force comes from.
enum class SumSource { kBuildDefault, kEnvironment };

// The image sum a run holds images to, and where it came from.
struct ExpectedImageSum {
  std::uint16_t value;
  SumSource source;
};

// Reads an image sum as the build setting takes it: 0x and hex digits in any
// case, or decimal digits, 0 to 65535, leading zeros allowed. Blanks, tabs,
// CR and LF around it are ignored, so that the output of `quidor --image-sum`
// (which ends in CR LF) can be used as it is. Nothing for anything else.
std::optional<std::uint16_t> parse_image_sum(const char* text);

// The image sum in force: `setting` (the environment's value, or null) when
// it is set and not empty, else the build's default. Nothing when the
// setting is not an image sum.
std::optional<ExpectedImageSum> expected_image_sum(const char* setting);

// An image sum as the operator types it: 0x and four upper-case hex digits.
struct ImageSumText {
  char text[7];
};
ImageSumText format_image_sum(std::uint16_t sum);

}  // namespace helptext
