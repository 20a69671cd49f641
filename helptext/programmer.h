#pragma once

#include <cstdint>

#include "helptext/exit_status.h"
#include "helptext/help_text.h"
#include "helptext/image.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace helptext {

// What quidor does with image part 2 once its files are open: the image
// read and held to the expected image sum, its code area written to the
// output and the help text after it, with the report of the room left. It
// holds the two buffers of a run, the image and the help text; the files
// are its caller's, who opens and closes them.
class Programmer {
 public:
  // Every message goes to `console`.
  explicit Programmer(platform::OutStream& console) : console_(console) {}
  Programmer(const Programmer&) = delete;
  Programmer& operator=(const Programmer&) = delete;

  struct Files {
    platform::InStream& image;
    platform::OutStream& output;
    platform::InStream& text;
  };

  // Reads the image and holds it to `expected_sum`, then empties the output
  // and writes its code area and the help text. A failed write is told and the run goes on, so
  // that the operator sees the capacity report all the same; the later
  // failure's status replaces the earlier one's.
  ExitStatus program(const Files& files, std::uint16_t expected_sum);

  // Reads the image in `file` and prints its image sum as QUIDOR_IMAGE_SUM
  // takes it, alone on its line. An image of the wrong size is refused as
  // a run refuses it.
  ExitStatus print_image_sum(platform::InStream& file);

 private:
  bool insert_help_text(platform::InStream& text, platform::OutStream& output);

  platform::OutStream& console_;
  Image image_;
  HelpText help_text_;
};

}  // namespace helptext
