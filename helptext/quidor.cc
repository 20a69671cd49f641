#include "helptext/quidor.h"

#include <cstring>

#include "helptext/exit_status.h"
#include "helptext/help_text.h"
#include "helptext/image.h"
#include "helptext/image_sum_setting.h"
#include "platform/file_identity.h"
#include "platform/std_streams.h"

namespace helptext {

namespace {

using platform::Mode;

constexpr char kBanner[] =
    "\n  Q-7R release 4 [RV58] help text programmer by Zelkirr - Version 1.2\n";

// Printed one after the other; the second piece has no line end, so the
// third continues its line.
constexpr const char* kUsagePieces[] = {
    "Usage error, try:  quidor bin_infile bin_outfile new_textfile\n",
    "Where:  ",
    "bin_infile   - the Q7R binary file (part 2 only)\n",
    "        bin_outfile  - the name of the binary file to be created\n",
    "        new_textfile - the text file that contains the new help text\n",
};

constexpr int kArgumentCount = 4;  // the program name and three file names

// Each option is only an option as the sole argument (with its file, for
// --image-sum), so that no command line that ran before means anything new;
// a file named like an option is reached as ./--help.
bool is_option(int argc, char** argv, int count, const char* option) {
  return argc == count && std::strcmp(argv[1], option) == 0;
}

platform::InStream image_stream;
platform::OutStream output_stream;
platform::InStream text_stream;

int report(platform::OutStream& console, const Failure& failure) {
  console.print(failure.message);
  return failure.status;
}

void close_streams() {
  image_stream.close();
  output_stream.close();
  text_stream.close();
}

void print_usage(platform::OutStream& console) {
  for (const char* piece : kUsagePieces) console.print(piece);
}

// `quidor --image-sum FILE`: the sum alone, no banner, so that an operator
// can take it straight into QUIDOR_IMAGE_SUM. The file must pass the same
// size rules as an image in a run; nothing is written.
int print_image_sum(const char* bin_infile, platform::OutStream& console,
                    platform::OutStream& err) {
  if (platform::console_feeds_back(console, err, {platform::FileIdentity::of_name(bin_infile)},
                                   kSameBinaryNames.message)) {
    return kSameBinaryNames.status;
  }
  if (!image_stream.open_file(bin_infile, Mode::kBinary)) {
    return report(console, kImageOpenFailed);
  }
  if (!read_image(image_stream)) return report(console, kImageRejected);
  char sum[7];
  format_image_sum(image_sum_of_image(), sum);
  console.printf("%s\n", sum);
  return kSuccess;
}

// `quidor --version`: the release, and the image sum this binary checks
// with where it comes from, so that an operator can see what he set.
int print_version(const char* image_sum_setting, platform::OutStream& console) {
  console.print("quidor (nodetools) " NODETOOLS_VERSION "\n");
  ExpectedImageSum expected{};
  if (!expected_image_sum(image_sum_setting, expected)) {
    return report(console, kImageSumSettingRefused);
  }
  char sum[7];
  format_image_sum(expected.value, sum);
  console.printf("expected image sum %s (%s)\n", sum,
                 expected.from_environment ? "from QUIDOR_IMAGE_SUM" : "the build's default");
  return kSuccess;
}

int run_steps(int argc, char** argv, const char* image_sum_setting, platform::OutStream& console,
              platform::OutStream& err) {
  if (is_option(argc, argv, 3, "--image-sum")) return print_image_sum(argv[2], console, err);
  if (is_option(argc, argv, 2, "--version")) return print_version(image_sum_setting, console);
  // Neither console stream may write into the image or the help text, not
  // even the banner: settled before anything is written. The refusal then
  // goes to whichever of them does not.
  if (argc == kArgumentCount &&
      platform::console_feeds_back(
          console, err,
          {platform::FileIdentity::of_name(argv[1]), platform::FileIdentity::of_name(argv[3])},
          kSameBinaryNames.message)) {
    return kSameBinaryNames.status;
  }
  console.print(kBanner);
  if (is_option(argc, argv, 2, "--help")) {
    print_usage(console);
    return kSuccess;
  }
  if (argc != kArgumentCount) {
    print_usage(console);
    return kUsage;
  }
  // Settled before anything is opened: a mistyped setting must not cost the
  // operator the output he named.
  ExpectedImageSum expected{};
  if (!expected_image_sum(image_sum_setting, expected)) {
    return report(console, kImageSumSettingRefused);
  }
  const char* bin_infile = argv[1];
  const char* bin_outfile = argv[2];
  const char* new_textfile = argv[3];

  // Creating the output empties it, so a file about to be read must not be
  // the output under another name. Names are compared before anything is
  // opened (so a FIFO named twice cannot hold the run up); the open handles
  // then tell a name that leads to the output only once it exists.
  if (platform::same_file(bin_infile, bin_outfile)) return report(console, kSameBinaryNames);
  if (platform::same_file(new_textfile, bin_outfile)) {
    return report(console, kSameTextAndOutputNames);
  }

  if (!image_stream.open_file(bin_infile, Mode::kBinary)) {
    return report(console, kImageOpenFailed);
  }
  switch (output_stream.open_file(bin_outfile, Mode::kBinary, {image_stream.identity()})) {
    case platform::OutStream::Opened::kYes:
      break;
    case platform::OutStream::Opened::kNo:
      return report(console, kOutputCreateFailed);
    case platform::OutStream::Opened::kIsAnInput:
      return report(console, kSameBinaryNames);
  }
  if (!text_stream.open_file(new_textfile, Mode::kBinary)) {
    return report(console, kTextOpenFailed);
  }
  // The names again too, now that the output exists: all that a host
  // without file identities has.
  if (text_stream.identity() == output_stream.identity() ||
      platform::same_file(new_textfile, bin_outfile)) {
    return report(console, kSameTextAndOutputNames);
  }
  return program_image(image_stream, output_stream, text_stream, expected.value, console);
}

}  // namespace

int run(int argc, char** argv, const char* image_sum_setting, platform::OutStream& console,
        platform::OutStream& err) {
  const int status = run_steps(argc, argv, image_sum_setting, console, err);
  close_streams();
  return status;
}

int program_image(platform::InStream& image, platform::OutStream& output, platform::InStream& text,
                  std::uint16_t expected_sum, platform::OutStream& console) {
  if (!read_image(image)) return report(console, kImageRejected);
  if (!check_image(expected_sum)) return report(console, kImageSumMismatch);

  // From here a failure is reported and the run goes on, so that the
  // operator sees the capacity report all the same; a later failure's status
  // replaces an earlier one.
  int status = kSuccess;
  if (!write_image(output, kCodeAreaSize)) status = report(console, kCodeAreaWriteFailed);
  if (!insert_help_text(text, output, console)) {
    status = report(console, kHelpTextStepFailed);
  }

  // Both writes were flushed and checked at their steps, but a file system
  // may report a write error only when the file is closed.
  if (!output.close() && status != kHelpTextFailed) {
    status = report(console, kHelpTextStepFailed);
  }
  text.close();
  return status;
}

void reset_state() {
  close_streams();
  std::memset(image_buffer, 0, sizeof image_buffer);
}

}  // namespace helptext
