#pragma once

#include "platform/failure.h"

// Exit statuses of quidor and the message that goes with each, in the order
// of the steps that set them: the image sum setting (10) is checked before
// any file is opened, the image sum (9) and the help text's size (12) before
// the two writes, whose failures end the run with 8. There is no 7: the code
// area's write is the first, and the help text's after it, on the same
// failed stream, fails too, so that a failed code area has always ended the
// run with 8, after both messages.

namespace helptext {

enum ExitStatus : int {
  kSuccess = 0,
  kUsage = 1,
  kSameNames = 2,
  kImageNotOpened = 3,
  kOutputNotCreated = 4,
  kTextNotOpened = 5,
  kImageSizeOrReadError = 6,
  kHelpTextFailed = 8,
  kWrongImage = 9,
  kImageSumSettingInvalid = 10,
  // The answer to --help, --version or --image-sum did not reach standard
  // output.
  kAnswerNotWritten = 11,
  // The help text does not fit in the help text area: the capacity report
  // says how many bytes to remove, and no image is written.
  kHelpTextTooLarge = 12,
};

using Failure = platform::Failure<ExitStatus>;

inline constexpr Failure kSameBinaryNames{kSameNames,
                                          "Error: binary filename names must be different.\n"};
// Creating the output would empty the help text before it is read.
inline constexpr Failure kSameTextAndOutputNames{
    kSameNames, "Error: text file and binary output file must be different.\n"};
inline constexpr Failure kImageOpenFailed{kImageNotOpened,
                                          "Error: Q7R binary file can not be opened.\n"};
inline constexpr Failure kOutputCreateFailed{kOutputNotCreated,
                                             "Error: binary file can not be opened.\n"};
inline constexpr Failure kTextOpenFailed{kTextNotOpened, "Error: text file can not be opened.\n"};
inline constexpr Failure kImageRejected{kImageSizeOrReadError,
                                        "Error: Q7R input file size error or read error.\n"};
inline constexpr Failure kImageSumMismatch{kWrongImage,
                                           "Error: File does not appear to be KELVOR2.Q7R.\n"};
// Checked before any file is opened, so a mistyped setting never empties an
// output.
inline constexpr Failure kImageSumSettingRefused{
    kImageSumSettingInvalid,
    "Error: QUIDOR_IMAGE_SUM is not an image sum: give 0x0000 to 0xFFFF in hex, "
    "or 0 to 65535 in decimal.\n"};
// The run goes on to the help text, whose write fails too and is told after
// it.
inline constexpr Failure kCodeAreaWriteFailed{
    kHelpTextFailed, "Error: can not write the binary data into a file.\n"};
// On standard error, with the host's reason.
inline constexpr Failure kAnswerWriteFailed{kAnswerNotWritten, "quidor: write error: %s\n"};
inline constexpr Failure kHelpTextStepFailed{
    kHelpTextFailed, "Error: can not read help text or write into a file.\n"};

}  // namespace helptext
