// The programmer's work on memory streams, for what no command line can
// reach: runs that follow one another in one process, and a help text
// write that delivers less than it was given without reporting an error.

#include "helptext/programmer.h"

#include <string>

#include <gtest/gtest.h>

#include "helptext/image.h"
#include "helptext/image_sum.h"

namespace {

using platform::InStream;
using platform::Mode;
using platform::OutStream;

constexpr char kHelpTextFailed[] = "Error: can not read help text or write into a file.\n";

// A code area of zeros but for one word that makes the image sum right.
std::string valid_image() {
  std::string image(helptext::kCodeAreaSize, '\0');
  image[helptext::kCheckedRegionStart] = static_cast<char>(helptext::default_image_sum & 0xFF);
  image[helptext::kCheckedRegionStart + 1] = static_cast<char>(helptext::default_image_sum >> 8);
  return image;
}

struct Outcome {
  int status;
  std::string console;  // as the program wrote it, before any CR LF
  std::string output;
};

Outcome program(const std::string& image, const std::string& text, std::size_t output_room) {
  static char output_bytes[64 * 1024];
  static char console_bytes[4096];
  static InStream image_file;
  static InStream text_file;
  static OutStream output_file;
  OutStream console;
  console.open_memory(console_bytes, sizeof console_bytes, Mode::kBinary);
  image_file.open_memory(image.data(), image.size(), Mode::kBinary);
  text_file.open_memory(text.data(), text.size(), Mode::kBinary);
  output_file.open_memory(output_bytes, output_room, Mode::kBinary);
  // A fresh run each time, as in the program: nothing is left of the last.
  helptext::Programmer programmer(console);
  Outcome run;
  run.status = programmer.check(image_file, text_file, helptext::default_image_sum);
  if (run.status == 0) run.status = programmer.write(output_file);
  run.output.assign(output_bytes, output_file.memory_size());
  console.flush();
  run.console.assign(console_bytes, console.memory_size());
  return run;
}

TEST(QuidorRun, RunsFollowOneAnotherInOneProcess) {
  const std::string image = valid_image();
  for (const char* text : {"first", "second one"}) {
    Outcome run = program(image, text, 64 * 1024);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, image + text + std::string(1, '\0'));
  }
}

TEST(QuidorRun, ShortHelpTextWriteIsAFailure) {
  const std::string image = valid_image();
  Outcome run = program(image, "help text", helptext::kCodeAreaSize + 4);
  EXPECT_EQ(run.status, 8);
  EXPECT_EQ(run.console, "\n  You have 1688 byte(s) remaining for additional help text.\n" +
                             std::string(kHelpTextFailed));
  EXPECT_EQ(run.output, image + "help");
}

}  // namespace
