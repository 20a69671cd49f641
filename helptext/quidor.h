#pragma once

#include <cstdint>

#include "helptext/exit_status.h"
#include "helptext/help_text.h"
#include "helptext/image.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace helptext {

// One run of quidor and everything it holds: its three files, the image and
// the help text. A second run is a second object, so nothing carries over
// from one to the next.
class Quidor {
 public:
  // Every message goes to `console`; only when that writes into one of the
  // files read does the refusal go to `err`.
  Quidor(platform::OutStream& console, platform::OutStream& err) : console_(console), err_(err) {}
  Quidor(const Quidor&) = delete;
  Quidor& operator=(const Quidor&) = delete;

  // The whole run of `quidor bin_infile bin_outfile new_textfile`: the
  // banner, the checks of the command line and of `image_sum_setting` (the
  // value of QUIDOR_IMAGE_SUM, or null), the three opens, then
  // program_image(). Also `quidor --image-sum FILE`, `quidor --help` and
  // `quidor --version`. Every file the run opened is closed when it returns,
  // as the process exit would.
  ExitStatus run(int argc, char** argv, const char* image_sum_setting);

  // The work on the three open files: reads the image and holds it to
  // `expected_sum`, writes its code area to the output and the help text
  // after it, then closes the output and the help text file.
  ExitStatus program_image(std::uint16_t expected_sum);

  // The files that run() opens by name; a test or a fuzzer opens them on
  // memory instead and calls program_image().
  platform::InStream& image_file() { return image_file_; }
  platform::OutStream& output_file() { return output_file_; }
  platform::InStream& text_file() { return text_file_; }

 private:
  ExitStatus run_steps(int argc, char** argv, const char* image_sum_setting);
  ExitStatus print_image_sum(const char* bin_infile);
  ExitStatus print_version(const char* image_sum_setting);
  ExitStatus open_files(const char* bin_infile, const char* bin_outfile, const char* new_textfile);
  bool insert_help_text();
  void close_files();
  ExitStatus report(const Failure& failure);

  platform::OutStream& console_;
  platform::OutStream& err_;
  platform::InStream image_file_;
  platform::OutStream output_file_;
  platform::InStream text_file_;
  Image image_;
  HelpText help_text_;
};

}  // namespace helptext
