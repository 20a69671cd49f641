#pragma once

#include <cstddef>
#include <cstdint>

#include "helptext/image.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace helptext {

// The help text file is read in one request of as many bytes as the image;
// whatever follows them is never read.
inline constexpr std::uint16_t kHelpTextReadSize = kImageBufferSize;  // 28,680

// Copies `count` bytes from `from` to `to` with every line end made a lone
// CR, which is how the node separates the lines of its help text, and
// returns how many were copied; `to` may be `from`. A CR LF becomes its CR,
// an LF with no CR before it a CR, and a lone CR stays: a text saved with
// either kind of line end gives the same help text.
std::uint16_t end_lines_in_cr(const unsigned char* from, std::uint16_t count, unsigned char* to);

// Tells the operator how many bytes of the help text area are left, or how
// many must be removed from the text: `room` as HelpText::room() gives it.
void print_capacity_report(platform::OutStream& console, int room);

// The help text as one run read it: the bytes of the help text file with
// its lines ended in CR, and a NUL.
class HelpText {
 public:
  // Reads the help text file; false when the read reports an error.
  bool read(platform::InStream& file);

  // Makes the help text of a help text file whose first `count` bytes (at
  // most kHelpTextReadSize) stand in file_bytes(), in place: read() makes
  // it so of what the file gave, the page of the text being typed.
  void take(std::uint16_t count);
  unsigned char* file_bytes() { return text_; }

  // The help text bytes and the NUL: 1 for an empty text.
  std::uint16_t length() const { return length_; }
  const unsigned char* bytes() const { return text_; }

  // The bytes that the help text area leaves over for the text and its
  // NUL, or, below 0, as many as must be removed from the text: what the
  // capacity report tells the operator, and the page as the text is typed.
  int room() const { return kHelpTextAreaSize - length_; }

  // True when the text and its NUL fit in the help text area.
  bool fits() const { return room() >= 0; }

  // Writes the help text and its NUL. True when all of it was written and
  // the stream reports no error; the stream is flushed so that a write
  // error shows at this step.
  bool write(platform::OutStream& output) const;

 private:
  // The bytes of the file as read, then, with its line ends made in place,
  // the help text and its NUL: room for every byte the read can deliver and
  // the NUL, so that no text, however long, is cut or written past the end.
  // Left as it is until read, as the image is: only what was read is ever
  // looked at.
  unsigned char text_[kHelpTextReadSize + 1];
  std::uint16_t length_ = 0;
};

}  // namespace helptext
