#include "converter/driver.h"

#include <cstring>

#include "converter/command_buffer.h"
#include "converter/line_buffer.h"
#include "converter/translators.h"
#include "platform/file_identity.h"
#include "platform/std_streams.h"

namespace converter {

int port_flag = 1;

namespace {

platform::InStream capture_file;
platform::OutStream reload_file;

platform::InStream* capture_stream;
platform::OutStream* reload_stream;
platform::OutStream* console_stream;
bool debug_mode;

// Wide enough never to wrap, however long the capture.
long long records_read;
long long records_converted;

constexpr char kCannotOpenOutput[] = "Cannot open output file.\n";

void print_usage(platform::OutStream& out) {
  out.print("RAVLIN 1.2 converts a 'record'ed capture of Q7R display output\n");
  out.print("        to a file suitable for re-loading back to the Q7R.\n");
  out.print("        supports output of: ipaddr,ip,arp,r,mode, & parms\n");
  out.print("        2 args need: ravlin infile outfile\n");
}

void trace_line() {
  // Every line shows with one line end, whether or not it brought its own.
  if (std::strchr(line, '\n') != nullptr) {
    console_stream->printf("Converting: %s", line);
  } else {
    console_stream->printf("Converting: %s\n", line);
  }
}

// The tests run in this order on whatever the line buffer holds when each
// is reached; a line can pass several and yield several commands.
ExitStatus convert_line() {
  if (word_at(20, "AX.25")) {
    translate_arp();
    emit_command();
  }
  if (word_at(20, "Net/Rom")) {
    translate_arp();
    emit_command();
  }
  if (word_at(22, "Net/Rom")) {
    port_flag = 0;
    translate_iproute();
    emit_command();
  }
  if (word_at(22, "Port")) {
    port_flag = 1;
    translate_iproute();
    emit_command();
  }
  const unsigned words = line_words();
  if (words & kLockMark) {
    if (ExitStatus status = translate_routes(); status != kSuccess) return status;
    emit_command();
  }
  if (words & kMyIpAddress) {
    translate_ipaddress();
    emit_command();
  }
  // From here on the line buffer may hold the line after the "mode" line,
  // and the last test is made on what it holds then.
  if (words & kModeWord) {
    if (ExitStatus status = translate_mode(); status != kSuccess) return status;
    emit_command();
  }
  if ((words & kModeWord) != 0 ? line_contains("parm") : (words & kParmWord) != 0) {
    if (ExitStatus status = translate_parms(); status != kSuccess) return status;
  }
  return kSuccess;
}

}  // namespace

platform::InStream& capture() { return *capture_stream; }
platform::OutStream& console() { return *console_stream; }

void emit_command() {
  if (debug_mode) console_stream->printf("Output Str: %s\n", command);
  // A command that took a line end from the line ends at its first NUL and
  // may hold an LF, which the text writer must see, so it goes out with its
  // own LF appended in place; any other one is plain text of the length
  // finish_command() recorded, and the writer adds the line end.
  if (command_holds_line_end) {
    std::size_t length = std::strlen(command);
    command[length] = '\n';
    command[length + 1] = '\0';
    reload_stream->write(command, length + 1);
  } else {
    reload_stream->write_line(command, static_cast<std::size_t>(command_length));
  }
  ++records_converted;
}

void reset_state() {
  reset_line_buffer();
  reset_command_buffer();
  reset_parm_number();
  port_flag = 1;
  debug_mode = false;
  records_read = records_converted = 0;
  capture_stream = nullptr;
  reload_stream = nullptr;
  console_stream = nullptr;
}

ExitStatus convert(platform::InStream& capture, platform::OutStream& reload,
                   platform::OutStream& out, platform::OutStream& err, bool debug) {
  capture_stream = &capture;
  reload_stream = &reload;
  console_stream = &out;
  debug_mode = debug;

  ExitStatus status = kSuccess;
  while (status == kSuccess && read_capture_line(capture)) {
    ++records_read;
    if (debug_mode) trace_line();
    status = convert_line();
    blank_line();
  }

  bool read_failed = capture.failed();
  capture.close();
  bool written = reload.close();
  // A run that a translator ended (status 2 or 4) prints no summary, but the
  // operator must still learn that the reload file lacks commands.
  if (status == kMissingFollowOnLine || status == kRouteWithoutColon) {
    if (!written) err.print("Error writing output file.\n");
    return status;
  }
  out.printf("%lld records read, %lld records converted.\n", records_read, records_converted);
  // A capture read only in part, or a reload file that did not take every
  // command, must not pass for a finished conversion; a read error is one
  // wherever it happens, in a values line too.
  if (read_failed) err.print("Error reading input file.\n");
  if (!written) err.print("Error writing output file.\n");
  return read_failed || !written ? kInputOutputError : kSuccess;
}

ExitStatus run(int argc, char** argv, platform::OutStream& out, platform::OutStream& err) {
  reset_state();
  // Only as the sole argument, which was a usage error before, so that no
  // command line that converted a capture means anything new.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    print_usage(out);
    return kSuccess;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    out.print("ravlin (nodetools) " NODETOOLS_VERSION "\n");
    return kSuccess;
  }
  if (argc < 3) {
    print_usage(out);
    return kCannotStart;
  }
  const char* capture_name = argv[1];
  const char* reload_name = argv[2];
  // Neither console stream may write into the capture: it would be read
  // back as capture lines. Settled before anything is written to them; the
  // refusal goes to whichever of them is not the capture.
  const platform::FileIdentity capture_found = platform::FileIdentity::of_name(capture_name);
  if (platform::console_feeds_back(err, out, {capture_found}, kCannotOpenOutput)) {
    return kCannotStart;
  }
  out.printf("Input File: %s, Output File: %s\n", capture_name, reload_name);

  // Opening the reload file empties it, so it must not be the capture under
  // another name. Names are compared before the capture is opened, since a
  // FIFO named twice would wait there for ever, and again once it is open
  // (all that a host without file identities has); the open files tell the
  // rest, such as a name that leads to the capture only once it is open.
  if (capture_found.known() && platform::same_file(capture_name, reload_name)) {
    err.print(kCannotOpenOutput);
    return kCannotStart;
  }
  if (!capture_file.open_file(capture_name, platform::Mode::kText)) {
    err.print("Cannot open input file.\n");
    return kCannotStart;
  }
  if (platform::same_file(capture_name, reload_name) ||
      reload_file.open_file(reload_name, platform::Mode::kText, {capture_file.identity()}) !=
          platform::OutStream::Opened::kYes) {
    capture_file.close();
    err.print(kCannotOpenOutput);
    return kCannotStart;
  }
  bool debug = argc > 3 && std::strcmp(argv[3], "debug") == 0;

  return convert(capture_file, reload_file, out, err, debug);
}

}  // namespace converter
