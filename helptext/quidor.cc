#include "helptext/quidor.h"

#include <optional>

#include "helptext/image.h"
#include "helptext/image_sum_setting.h"
#include "platform/answer.h"
#include "platform/command_line.h"
#include "platform/console_refusal.h"
#include "platform/file_identity.h"

namespace helptext {

namespace {

using platform::Mode;
using platform::report;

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

void print_usage(platform::OutStream& console) {
  for (const char* piece : kUsagePieces) console.print(piece);
}

// The build's default image sum goes in its place.
constexpr char kHelpBeforeDefault[] =
    "Usage: quidor [--] bin_infile bin_outfile new_textfile\n"
    "       quidor --image-sum bin_infile\n"
    "       quidor --help | --version\n"
    "Put the text of a plain text file into the help text area of image part 2\n"
    "of the node firmware, and tell how many bytes of the area remain or how\n"
    "many to remove.\n"
    "\n"
    "  bin_infile    image part 2 of the supported release, 26,974 to 28,672 bytes\n"
    "  bin_outfile   the new image part 2: created, or replaced once the new\n"
    "                image is written whole\n"
    "  new_textfile  the help text; each line end, CR LF or LF, becomes the CR\n"
    "                that ends a line of the node's help\n"
    "  --image-sum   print the image sum of bin_infile, for QUIDOR_IMAGE_SUM\n"
    "  --            end of options: the next three arguments are file names\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and the expected image sum, and exit\n"
    "\n"
    "Environment:\n"
    "  QUIDOR_IMAGE_SUM  the image sum of your node's release, 0x1A2B or decimal;\n"
    "                    unset or empty, the build's default of ";
constexpr char kHelpAfterDefault[] =
    "\n"
    "\n"
    "Exit status: 0 written; 1 not three file names; 2 two names for one file;\n"
    "3 the image not opened; 4 the new image not created; 5 the help text not\n"
    "opened; 6 the image too short, too long or unreadable; 8 the help text not\n"
    "read or the new image not written; 9 not the supported release;\n"
    "10 QUIDOR_IMAGE_SUM not an image sum; 11 this help, the version or the image\n"
    "sum not written; 12 the help text too large for the help text area.\n"
    "\n";

constexpr platform::Answers kAnswers{"quidor", kSuccess, kAnswerWriteFailed};

// The help, with the build's default image sum in its place.
void print_help(platform::OutStream& out) {
  out.print(kHelpBeforeDefault, format_image_sum(default_image_sum).text, " holds.",
            kHelpAfterDefault);
}

}  // namespace

ExitStatus Quidor::run(int argc, char** argv, const char* image_sum_setting) {
  const ExitStatus status = run_steps(argc, argv, image_sum_setting);
  close_files();
  return status;
}

// The new image part 2 from the open files, which are then closed: written
// only once the image and the help text have passed their checks, and in
// the place of an earlier output only once it is whole.
ExitStatus Quidor::program(std::uint16_t expected_sum) {
  ExitStatus status = programmer_.check(image_file_, text_file_, expected_sum);
  image_file_.close();
  text_file_.close();
  if (status == kSuccess) {
    platform::OutStream* const output = output_file_.empty();
    status = output == nullptr ? report(console_, kOutputCreateFailed) : programmer_.write(*output);
  }
  // Both writes were flushed and checked at their steps, but a file system
  // may report a write error only when the file is closed, and the new
  // image may fail to take the old one's place.
  if (status == kSuccess && !output_file_.commit()) status = report(console_, kHelpTextStepFailed);
  // A run that failed leaves what was there before, and nothing of its own.
  if (status != kSuccess) output_file_.abandon();
  return status;
}

ExitStatus Quidor::run_steps(int argc, char** argv, const char* image_sum_setting) {
  // "--" before the names reaches a file named like an option.
  if (platform::is_sole_option(argc, argv, "--image-sum", 1)) return print_image_sum(argv[2]);
  const auto tell_expected_sum = [&](platform::OutStream&) {
    return tell_expected_image_sum(image_sum_setting);
  };
  if (const auto answered = platform::answer_help_or_version(argc, argv, console_, err_, kAnswers,
                                                             print_help, tell_expected_sum)) {
    return *answered;
  }
  // Neither console stream may write into the image or the help text, and
  // standard output may not be the new image, not even with the banner:
  // settled before anything is written. The refusal then goes to whichever
  // of them does not.
  if (argc == kArgumentCount) {
    const platform::FileIdentity image = platform::FileIdentity::of_name(argv[1]);
    const platform::FileIdentity text = platform::FileIdentity::of_name(argv[3]);
    if (platform::console_writes_into(console_, err_, {image, text})) {
      return platform::report_clear_of(console_, err_, {image, text}, kSameBinaryNames);
    }
    const platform::FileIdentity output = platform::FileIdentity::of_name(argv[2]);
    if (platform::writes_into(console_, {output})) {
      return platform::report_clear_of(console_, err_, {output}, kOutputCreateFailed);
    }
  }
  console_.print(kBanner);
  if (argc != kArgumentCount) {
    print_usage(console_);
    return kUsage;
  }
  // Settled before anything is opened: a mistyped setting must not cost the
  // operator the output he named.
  const std::optional<ExpectedImageSum> expected = expected_image_sum(image_sum_setting);
  if (!expected) return report(console_, kImageSumSettingRefused);
  const ExitStatus opened = open_files(argv[1], argv[2], argv[3]);
  if (opened != kSuccess) return opened;
  return program(expected->value);
}

// `quidor --image-sum FILE`: the sum alone, no banner, so that an operator
// can take it straight into QUIDOR_IMAGE_SUM; its failures go to standard
// error, so that nothing else is ever taken for the sum. The file must pass
// the same size rules as an image in a run; nothing is written.
ExitStatus Quidor::print_image_sum(const char* bin_infile) {
  const platform::FileIdentity image = platform::FileIdentity::of_name(bin_infile);
  if (platform::console_writes_into(console_, err_, {image})) {
    if (!platform::writes_into(err_, {image})) report(err_, kSameBinaryNames);
    return kSameNames;
  }
  if (!image_file_.open_file(bin_infile, Mode::kBinary)) return report(err_, kImageOpenFailed);
  platform::start_answer(console_);
  const ExitStatus status = programmer_.print_image_sum(image_file_, err_);
  // The answer must reach the console: a script that takes it
  // (QUIDOR_IMAGE_SUM=$(quidor --image-sum IMG)) would otherwise take
  // nothing.
  return status == kSuccess ? platform::finish_answer(console_, err_, kSuccess, kAnswerWriteFailed)
                            : status;
}

// What `quidor --version` tells after the release: the image sum this
// binary checks with and where it comes from, so that an operator can see
// what he set; or that the setting is no image sum.
std::optional<ExitStatus> Quidor::tell_expected_image_sum(const char* image_sum_setting) {
  const std::optional<ExpectedImageSum> expected = expected_image_sum(image_sum_setting);
  if (!expected) return report(console_, kImageSumSettingRefused);
  console_.print(
      "expected image sum ", format_image_sum(expected->value).text, " (",
      expected->source == SumSource::kEnvironment ? "from QUIDOR_IMAGE_SUM" : "the build's default",
      ")\n");
  return std::nullopt;
}

// kSuccess when all three are open. The output is left as it was until the
// image has passed its checks (see program()).
ExitStatus Quidor::open_files(const char* bin_infile, const char* bin_outfile,
                              const char* new_textfile) {
  // The new image must not be a file about to be read under another name.
  // Names are compared before anything is opened (so a FIFO named twice
  // cannot hold the run up); the open handles then tell a name that leads
  // to the output only once it exists.
  if (platform::same_file(bin_infile, bin_outfile)) return report(console_, kSameBinaryNames);
  if (platform::same_file(new_textfile, bin_outfile)) {
    return report(console_, kSameTextAndOutputNames);
  }

  if (!image_file_.open_file(bin_infile, Mode::kBinary)) return report(console_, kImageOpenFailed);
  switch (output_file_.open(bin_outfile, platform::OutputFile::Way::kReplacing, Mode::kBinary,
                            {image_file_.identity()})) {
    case platform::OutputFile::Opened::kYes:
      break;
    case platform::OutputFile::Opened::kNo:
      return report(console_, kOutputCreateFailed);
    case platform::OutputFile::Opened::kInUse:
      return report(console_, kSameBinaryNames);
  }
  // Where the console writes is never the new image; the refusal goes to
  // the console stream that is not.
  if (platform::console_writes_into(console_, err_, {output_file_.identity()})) {
    const platform::FileIdentity output = output_file_.identity();
    output_file_.abandon();
    return platform::report_clear_of(console_, err_, {output}, kOutputCreateFailed);
  }
  if (!text_file_.open_file(new_textfile, Mode::kBinary)) {
    output_file_.abandon();
    return report(console_, kTextOpenFailed);
  }
  // The names again too, now that the output is open: all that a host
  // without file identities has. An output that this run made for nothing
  // is removed again.
  if (output_file_.holds(text_file_.identity()) || platform::same_file(new_textfile, bin_outfile)) {
    // Closed first: Windows removes no file that is still open.
    text_file_.close();
    output_file_.abandon();
    return report(console_, kSameTextAndOutputNames);
  }
  return kSuccess;
}

void Quidor::close_files() {
  image_file_.close();
  output_file_.abandon();
  text_file_.close();
}

}  // namespace helptext
