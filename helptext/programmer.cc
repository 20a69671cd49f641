#include "helptext/programmer.h"

#include "helptext/image_sum_setting.h"

namespace helptext {

using platform::report;

ExitStatus Programmer::check(platform::InStream& image, platform::InStream& text,
                             std::uint16_t expected_sum) {
  if (!image_.read(image)) return report(console_, kImageRejected);
  if (!image_.check(expected_sum)) return report(console_, kImageSumMismatch);
  if (!help_text_.read(text)) return report(console_, kHelpTextStepFailed);
  print_capacity_report(console_, help_text_.room());
  // The operator has been told how much to remove; an image whose help text
  // overflows its area is one the node cannot take.
  return help_text_.fits() ? kSuccess : kHelpTextTooLarge;
}

ExitStatus Programmer::write(platform::OutStream& output) {
  ExitStatus status = kSuccess;
  if (!image_.write(output, kCodeAreaSize)) status = report(console_, kCodeAreaWriteFailed);
  if (!help_text_.write(output)) status = report(console_, kHelpTextStepFailed);
  return status;
}

ExitStatus Programmer::print_image_sum(platform::InStream& file, platform::OutStream& errors) {
  if (!image_.read(file)) return report(errors, kImageRejected);
  console_.print(format_image_sum(image_.sum()).text, "\n");
  return kSuccess;
}

}  // namespace helptext
