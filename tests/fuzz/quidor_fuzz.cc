// Feeds the help-text programmer an image part 2 and a help text, from its
// start-of-run state, and holds the run to what it promises: an image of
// the wrong length or sum is refused with nothing written; any other gets
// the capacity report of its help text, and, where that fits, the code area
// unchanged, then the help text with every line ended in a lone CR, then a
// NUL; a help text that does not fit is refused with nothing written. The input's first two
// bytes pick the image length around both of its bounds, the third its
// content, and the rest is the help text. Most images are made to carry the
// expected image sum, so that the runs get past the check to the help text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "helptext/help_text.h"
#include "helptext/image.h"
#include "helptext/image_sum.h"
#include "helptext/programmer.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kShortestTried = helptext::kCodeAreaSize - 16;
constexpr std::size_t kLengthsTried = helptext::kImageBufferSize + 16 - kShortestTried;

// The buffers and the streams are kept from run to run for their size; each
// run opens the streams afresh and makes a programmer of its own, as the
// program makes one.
struct Run {
  unsigned char image_bytes[kShortestTried + kLengthsTried];
  char output_bytes[64 * 1024];
  char console_bytes[4096];
  platform::InStream image;
  platform::InStream text;
  platform::OutStream output;
  platform::OutStream console;
};

Run& kept() {
  static Run run;
  return run;
}

// Sets the first word of the checked region so that the image sum comes out
// as the build expects.
void match_image_sum(unsigned char* image) {
  unsigned char* word = image + helptext::kCheckedRegionStart;
  word[0] = word[1] = 0;
  auto missing =
      static_cast<std::uint16_t>(helptext::default_image_sum - helptext::image_sum(image));
  word[0] = static_cast<unsigned char>(missing & 0xFF);
  word[1] = static_cast<unsigned char>(missing >> 8);
}

// The capacity report for a help text of `length` bytes and its NUL, as the
// operator reads it.
bool is_capacity_report(std::string_view console, std::size_t length) {
  char expected[256];
  const auto area = static_cast<long>(helptext::kHelpTextAreaSize);
  const auto counted = static_cast<long>(length);
  const int size =
      counted > area
          ? std::snprintf(expected, sizeof expected,
                          "\r\n  ERROR: The binary output file is too large because the text file "
                          "\r\n  contains too many characters. You must remove %ld byte(s) from "
                          "the\r\n  input help text file and re-run this program.\r\n",
                          counted - area)
          : std::snprintf(expected, sizeof expected,
                          "\r\n  You have %ld byte(s) remaining for additional help text.\r\n",
                          area - counted);
  return console == std::string_view(expected, static_cast<std::size_t>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  Run& run = kept();
  std::size_t choice = static_cast<std::size_t>(data[0] | data[1] << 8);
  std::size_t length = kShortestTried + choice % kLengthsTried;
  std::uint8_t content = data[2];
  std::memset(run.image_bytes, content, sizeof run.image_bytes);
  if ((content & 0x0F) != 0) match_image_sum(run.image_bytes);
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

  run.console.open_memory(run.console_bytes, sizeof run.console_bytes, platform::Mode::kText);
  run.image.open_memory(run.image_bytes, length, platform::Mode::kBinary);
  run.text.open_memory(text.data(), text.size(), platform::Mode::kBinary);
  run.output.open_memory(run.output_bytes, sizeof run.output_bytes, platform::Mode::kBinary);
  helptext::Programmer programmer(run.console);
  helptext::ExitStatus status = programmer.check(run.image, run.text, helptext::default_image_sum);
  if (status == helptext::kSuccess) status = programmer.write(run.output);
  run.console.flush();
  const std::string_view console(run.console_bytes, run.console.memory_size());
  const std::string_view output(run.output_bytes, run.output.memory_size());

  const bool accepted_length =
      length >= helptext::kCodeAreaSize && length <= helptext::kLongestImage;
  const bool accepted_sum = helptext::image_sum(run.image_bytes) == helptext::default_image_sum;
  if (!accepted_length || !accepted_sum) {
    fuzz_check(
        status == (accepted_length ? helptext::kWrongImage : helptext::kImageSizeOrReadError),
        "an image of the wrong length or sum is refused, its length first");
    fuzz_check(output.empty(), "a refused image writes nothing");
    return 0;
  }
  const std::string_view read = text.substr(0, helptext::kHelpTextReadSize);
  // Every byte stays but the LF of a CR LF; a lone LF becomes a CR.
  std::size_t kept_bytes = 0;
  for (std::size_t at = 0; at < read.size(); ++at) {
    if (read[at] != '\n' || at == 0 || read[at - 1] != '\r') ++kept_bytes;
  }
  fuzz_check(is_capacity_report(console, kept_bytes + 1),
             "the capacity report counts the help text and its NUL");
  if (kept_bytes + 1 > helptext::kHelpTextAreaSize) {
    fuzz_check(status == helptext::kHelpTextTooLarge && output.empty(),
               "a help text too large for its area is refused with nothing written");
    return 0;
  }
  fuzz_check(status == helptext::kSuccess, "an accepted image is programmed");
  fuzz_check(output.size() == helptext::kCodeAreaSize + kept_bytes + 1,
             "the output is the code area, the help text with its lines ended in CR and a NUL");
  fuzz_check(std::memcmp(output.data(), run.image_bytes, helptext::kCodeAreaSize) == 0,
             "the code area is copied unchanged");
  fuzz_check(output.back() == '\0' &&
                 output.substr(helptext::kCodeAreaSize).find('\n') == std::string_view::npos,
             "the help text area holds no LF and ends in its NUL");
  return 0;
}
