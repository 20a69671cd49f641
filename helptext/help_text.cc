#include "helptext/help_text.h"

namespace helptext {

namespace {

constexpr unsigned char kLineFeed = 0x0A;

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
    console.print(" You must remove ", length - kHelpTextAreaSize, " byte(s) from the\n");
    console.print("  input help text file and re-run this program.\n");
  } else {
    console.print("\n  You have ", kHelpTextAreaSize - length,
                  " byte(s) remaining for additional help text.\n");
  }
}

bool HelpText::read(platform::InStream& file) {
  const auto delivered = static_cast<std::uint16_t>(file.read(text_, kHelpTextReadSize));
  if (file.failed()) return false;
  length_ = remove_line_feeds(text_, delivered, text_);
  text_[length_++] = '\0';
  return true;
}

bool HelpText::write(platform::OutStream& output) const {
  const std::size_t written = output.write(text_, length_);
  output.flush();
  return written == length_ && !output.failed();
}

}  // namespace helptext
