// Feeds the help-text programmer an image part 2 and a help text, from its
// start-of-run state. The input's first two bytes pick the image length
// around both of its bounds, the third its content, and the rest is the help
// text. Most images are made to carry the expected image sum, so that the
// runs get past the check to the help text.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "helptext/image.h"
#include "helptext/image_sum.h"
#include "helptext/quidor.h"
#include "platform/out_stream.h"

namespace {

constexpr std::size_t kShortestTried = helptext::kCodeAreaSize - 16;
constexpr std::size_t kLengthsTried = helptext::kImageBufferSize + 16 - kShortestTried;

unsigned char image_bytes[kShortestTried + kLengthsTried];
char output_bytes[64 * 1024];
char console_bytes[4096];

// Sets the first word of the checked region so that the image sum comes out
// as the build expects.
void match_image_sum() {
  unsigned char* word = image_bytes + helptext::kCheckedRegionStart;
  word[0] = word[1] = 0;
  auto missing =
      static_cast<std::uint16_t>(helptext::default_image_sum - helptext::image_sum(image_bytes));
  word[0] = static_cast<unsigned char>(missing & 0xFF);
  word[1] = static_cast<unsigned char>(missing >> 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  std::size_t choice = static_cast<std::size_t>(data[0] | data[1] << 8);
  std::size_t length = kShortestTried + choice % kLengthsTried;
  std::uint8_t content = data[2];
  std::memset(image_bytes, content, sizeof image_bytes);
  if ((content & 0x0F) != 0) match_image_sum();

  // A fresh run for every input, as the program makes one.
  platform::OutStream console;
  platform::OutStream err;
  console.open_memory(console_bytes, sizeof console_bytes, platform::Mode::kText);
  helptext::Quidor quidor(console, err);
  quidor.image_file().open_memory(image_bytes, length, platform::Mode::kBinary);
  quidor.text_file().open_memory(data + 3, size - 3, platform::Mode::kBinary);
  quidor.output_file().open_memory(output_bytes, sizeof output_bytes, platform::Mode::kBinary);
  quidor.program_image(helptext::default_image_sum);
  return 0;
}
