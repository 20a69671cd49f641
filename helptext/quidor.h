#pragma once

#include <cstdint>
#include <optional>

#include "helptext/exit_status.h"
#include "helptext/programmer.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "platform/output_file.h"

namespace helptext {

// One run of quidor: its three files, which it opens and closes, and the
// programmer that works on them. A second run is a second object, so
// nothing carries over from one to the next.
class Quidor {
 public:
  // Every message goes to `console`; only when that writes into one of the
  // files read does the refusal go to `err`.
  Quidor(platform::OutStream& console, platform::OutStream& err)
      : console_(console), err_(err), programmer_(console) {}
  Quidor(const Quidor&) = delete;
  Quidor& operator=(const Quidor&) = delete;

  // The whole run of `quidor [--] bin_infile bin_outfile new_textfile`: the
  // banner, the checks of the command line and of `image_sum_setting` (the
  // value of QUIDOR_IMAGE_SUM, or null), the three opens, the new image
  // part 2. Also `quidor --image-sum FILE`, `quidor --help` and
  // `quidor --version`. Every file the run opened is closed when it
  // returns.
  ExitStatus run(int argc, char** argv, const char* image_sum_setting);

 private:
  ExitStatus run_steps(int argc, char** argv, const char* image_sum_setting);
  ExitStatus print_image_sum(const char* bin_infile);
  std::optional<ExitStatus> tell_expected_image_sum(const char* image_sum_setting);
  ExitStatus open_files(const char* bin_infile, const char* bin_outfile, const char* new_textfile);
  ExitStatus program(std::uint16_t expected_sum);
  void close_files();

  platform::OutStream& console_;
  platform::OutStream& err_;
  platform::InStream image_file_;
  platform::OutputFile output_file_;
  platform::InStream text_file_;
  Programmer programmer_;
};

}  // namespace helptext
