#include "helptext/help_text.h"

#include "helptext/image.h"

namespace helptext {

namespace {

constexpr unsigned char kLineFeed = 0x0A;

// Room for every byte the help text read can deliver and the NUL, so that no
// text, however long, is cut or written past the end. It is kept here rather
// than on the stack for its size.
unsigned char text_buffer[kImageBufferSize + 1];

}  // namespace

std::uint16_t remove_line_feeds(const unsigned char* from, std::uint16_t count, unsigned char* to) {
  std::uint16_t kept = 0;
  for (std::uint16_t at = 0; at < count; ++at) {
    if (from[at] != kLineFeed) to[kept++] = from[at];
  }
  return kept;
}

void print_capacity_report(platform::OutStream& console, std::uint16_t length) {
  if (length > kHelpTextAreaSize) {
    // The first piece ends mid-line; the count of bytes to remove carries on
    // the same line.
    console.print(
        "\n  ERROR: The binary output file is too large because the text file "
        "\n  contains too many characters.");
    console.printf(" You must remove %d byte(s) from the\n", length - kHelpTextAreaSize);
    console.print("  input help text file and re-run this program.\n");
  } else {
    console.printf("\n  You have %d byte(s) remaining for additional help text.\n",
                   kHelpTextAreaSize - length);
  }
}

bool insert_help_text(platform::InStream& text, platform::OutStream& output,
                      platform::OutStream& console) {
  const auto delivered = static_cast<std::uint16_t>(text.read(image_buffer, kImageBufferSize));
  if (text.failed()) return false;

  std::uint16_t length = remove_line_feeds(image_buffer, delivered, text_buffer);
  text_buffer[length++] = '\0';

  print_capacity_report(console, length);

  // A text too large for the help text area is still written whole: the
  // operator has been told how much to remove.
  const std::size_t written = output.write(text_buffer, length);
  output.flush();
  return written == length && !output.failed();
}

}  // namespace helptext
