#include "helptext/programmer.h"

#include "helptext/image_sum_setting.h"

namespace helptext {

using platform::report;

ExitStatus Programmer::program(const Files& files, std::uint16_t expected_sum) {
  if (!image_.read(files.image)) return report(console_, kImageRejected);
  if (!image_.check(expected_sum)) return report(console_, kImageSumMismatch);
  // Only an image that passed its checks costs the operator the file he
  // named for the new one, such as a new image from an earlier run.
  if (!files.output.empty()) return report(console_, kOutputCreateFailed);

  ExitStatus status = kSuccess;
  if (!image_.write(files.output, kCodeAreaSize)) status = report(console_, kCodeAreaWriteFailed);
  if (!insert_help_text(files.text, files.output)) {
    status = report(console_, kHelpTextStepFailed);
  }
  return status;
}

ExitStatus Programmer::print_image_sum(platform::InStream& file) {
  if (!image_.read(file)) return report(console_, kImageRejected);
  char sum[7];
  format_image_sum(image_.sum(), sum);
  console_.print(sum, "\n");
  return kSuccess;
}

// Reads the help text file, prints the capacity report and writes the help
// text after the code area. False when the read or the write failed; after
// a failed read nothing is printed or written.
bool Programmer::insert_help_text(platform::InStream& text, platform::OutStream& output) {
  if (!help_text_.read(text)) return false;
  print_capacity_report(console_, help_text_.length());
  // A text too large for the help text area is still written whole: the
  // operator has been told how much to remove.
  return help_text_.write(output);
}

}  // namespace helptext
