#pragma once

#include <cstdint>

namespace helptext {

// The name of the environment setting with which an operator names the image
// sum of his own firmware release, in place of the one quidor was built with.
inline constexpr char kImageSumVariable[] = "QUIDOR_IMAGE_SUM";

// The image sum a run holds images to, and where it came from.
struct ExpectedImageSum {
  std::uint16_t value;
  bool from_environment;
};

// Reads an image sum as the build setting takes it: 0x and hex digits in any
// case, or decimal digits, 0 to 65535, leading zeros allowed. Blanks, tabs,
// CR and LF around it are ignored, so that the output of `quidor --image-sum`
// (which ends in CR LF) can be used as it is. False for anything else.
bool parse_image_sum(const char* text, std::uint16_t& sum);

// The image sum in force: `setting` (the environment's value, or null) when
// it is set and not empty, else the build's default. False when the setting
// is not an image sum.
bool expected_image_sum(const char* setting, ExpectedImageSum& expected);

// Writes `sum` as the operator types it: 0x and four upper-case hex digits,
// and a NUL.
void format_image_sum(std::uint16_t sum, char (&text)[7]);

}  // namespace helptext
