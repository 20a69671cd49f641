// The image sum decides whether an image is the supported release, so its
// byte order, its wrap and the exact ends of its region are pinned down.

#include "helptext/image_sum.h"

#include <cstring>

#include <gtest/gtest.h>

#include "helptext/image.h"

namespace {

using helptext::image_sum;
using helptext::kCheckedRegionEnd;
using helptext::kCheckedRegionStart;

class ImageSum : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(image, 0, sizeof image); }
  unsigned char image[helptext::kImageBufferSize];
};

TEST_F(ImageSum, EmptyRegionSumsToZero) { EXPECT_EQ(image_sum(image), 0); }

TEST_F(ImageSum, WordsAreLittleEndian) {
  image[kCheckedRegionStart] = 0x34;
  image[kCheckedRegionStart + 1] = 0x12;
  EXPECT_EQ(image_sum(image), 0x1234);
}

TEST_F(ImageSum, RegionRunsFrom4224UpTo26972) {
  EXPECT_EQ(kCheckedRegionStart, 4224u);
  EXPECT_EQ(kCheckedRegionEnd, 26972u);
  // Just outside on both sides: the byte before the region and the last word
  // of the code area.
  image[kCheckedRegionStart - 1] = 0xFF;
  image[kCheckedRegionEnd] = 0xFF;
  image[kCheckedRegionEnd + 1] = 0xFF;
  EXPECT_EQ(image_sum(image), 0);
  // The last word inside.
  image[kCheckedRegionEnd - 1] = 0x01;
  EXPECT_EQ(image_sum(image), 0x0100);
}

TEST_F(ImageSum, AdditionsWrapAtSixteenBits) {
  image[kCheckedRegionStart] = 0xFF;
  image[kCheckedRegionStart + 1] = 0xFF;
  image[kCheckedRegionStart + 2] = 0x02;
  EXPECT_EQ(image_sum(image), 0x0001);

  // Every one of the 11,374 words at 0xFFFF: 11,374 * 65,535 modulo 65,536.
  std::memset(image + kCheckedRegionStart, 0xFF, kCheckedRegionEnd - kCheckedRegionStart);
  EXPECT_EQ(image_sum(image), 65536 - 11374);
}

TEST_F(ImageSum, EveryByteOfTheRegionCounts) {
  // A changed byte anywhere inside changes the sum; the fault this catches is
  // a loop that skips or stops early.
  for (std::size_t at = kCheckedRegionStart; at < kCheckedRegionEnd; ++at) {
    image[at] = 0x01;
    ASSERT_NE(image_sum(image), 0) << "byte at offset " << at;
    image[at] = 0x00;
  }
}

}  // namespace
