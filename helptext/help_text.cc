#include "helptext/help_text.h"

namespace helptext {

namespace {

constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;

}  // namespace

std::uint16_t end_lines_in_cr(const unsigned char* from, std::uint16_t count, unsigned char* to) {
  std::uint16_t kept = 0;
  // Whether the byte before, as the file had it, was a CR: `to` may already
  // hold other bytes where it stood.
  bool after_cr = false;
  for (std::uint16_t at = 0; at < count; ++at) {
    const unsigned char byte = from[at];
    if (byte != kLineFeed) {
      to[kept++] = byte;
    } else if (!after_cr) {
      to[kept++] = kCarriageReturn;
    }
    after_cr = byte == kCarriageReturn;
  }
  return kept;
}

void print_capacity_report(platform::OutStream& console, int room) {
  if (room < 0) {
    // The first piece ends mid-line; the count of bytes to remove carries on
    // the same line.
    console.print(
        "\n  ERROR: The binary output file is too large because the text file "
        "\n  contains too many characters.");
    console.print(" You must remove ", -room, " byte(s) from the\n");
    console.print("  input help text file and re-run this program.\n");
  } else {
    console.print("\n  You have ", room, " byte(s) remaining for additional help text.\n");
  }
}

bool HelpText::read(platform::InStream& file) {
  const auto delivered = static_cast<std::uint16_t>(file.read(text_, kHelpTextReadSize));
  if (file.failed()) return false;
  take(delivered);
  return true;
}

void HelpText::take(std::uint16_t count) {
  length_ = end_lines_in_cr(text_, count, text_);
  text_[length_++] = '\0';
}

bool HelpText::write(platform::OutStream& output) const {
  output.write(text_, length_);
  return output.flush();
}

}  // namespace helptext
