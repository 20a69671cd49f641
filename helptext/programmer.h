#pragma once

#include <cstdint>

#include "helptext/exit_status.h"
#include "helptext/help_text.h"
#include "helptext/image.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace helptext {

// What quidor does with image part 2 once its files are open: the image
// read and held to the expected image sum, the help text read and measured,
// with the report of the room left, and only then its code area written to
// the output and the help text after it. It holds the two buffers of a run,
// the image and the help text; the files are its caller's, who opens and
// closes them, and empties the output only when the checks have passed.
class Programmer {
 public:
  // Every message goes to `console`.
  explicit Programmer(platform::OutStream& console) : console_(console) {}
  Programmer(const Programmer&) = delete;
  Programmer& operator=(const Programmer&) = delete;

  // Reads the image and holds it to `expected_sum`, then reads the help text
  // and tells the operator how much room it leaves in the help text area,
  // or how much to remove. kSuccess when the new image part 2 is to be
  // written: nothing has been written by then, whatever the outcome.
  ExitStatus check(platform::InStream& image, platform::InStream& text, std::uint16_t expected_sum);

  // Writes what check() accepted: the image's code area, then the help text.
  // A failed write is told and the second write is still made: after a
  // failed code area it fails too, and is told after it.
  ExitStatus write(platform::OutStream& output);

  // Reads the image in `file` and prints its image sum as QUIDOR_IMAGE_SUM
  // takes it, alone on its line. An image of the wrong size is refused as
  // a run refuses it, on `errors`.
  ExitStatus print_image_sum(platform::InStream& file, platform::OutStream& errors);

 private:
  platform::OutStream& console_;
  Image image_;
  HelpText help_text_;
};

}  // namespace helptext
