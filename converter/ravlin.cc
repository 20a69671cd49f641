#include "converter/ravlin.h"

#include <cstring>

#include "converter/conversion.h"
#include "platform/answer.h"
#include "platform/console_refusal.h"
#include "platform/file_identity.h"

namespace converter {

namespace {

using platform::report;

// The usage text of a command line that names too few files, as the
// operator's batch files have always seen it.
void print_usage(platform::OutStream& out) {
  out.print("RAVLIN 1.2 converts a 'record'ed capture of Q7R display output\n");
  out.print("        to a file suitable for re-loading back to the Q7R.\n");
  out.print("        supports output of: ipaddr,ip,arp,r,mode, & parms\n");
  out.print("        2 args need: ravlin infile outfile\n");
}

constexpr char kHelp[] =
    "Usage: ravlin [--] infile outfile [debug]\n"
    "       ravlin --help | --version\n"
    "Turn a capture of the node's displays (the answers to ipaddr, ip, arp, r,\n"
    "mode and parms, recorded by a terminal program) into a reload file: one\n"
    "node command per line, to upload back to the node.\n"
    "\n"
    "  infile     the capture; its lines end in CR LF, LF or CR, a Ctrl-Z ends it\n"
    "  outfile    the reload file, created or emptied; lines end in CR LF\n"
    "  debug      trace every line read and every command written\n"
    "  --         end of options: the next two arguments are file names\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 converted; 1 too few arguments, or a file that cannot be\n"
    "opened; 2 a mode or parm line without the line of its values; 3 a read or\n"
    "write error; 4 a locked route line without the ':' before its call sign.\n"
    "\n";

}  // namespace

ExitStatus Ravlin::run(int argc, char** argv) {
  if (const auto answered = platform::answer_help_or_version(
          argc, argv, out_, err_, platform::Answers{"ravlin", kSuccess, kAnswerNotWritten},
          kHelp)) {
    return *answered;
  }
  if (argc < 3) {
    print_usage(out_);
    return kCannotStart;
  }
  const char* capture_name = argv[1];
  const char* reload_name = argv[2];
  // Neither console stream may write into the capture, which would read
  // its own messages back as capture lines, and standard output may not be
  // the reload file, which would be uploaded with them as commands: settled
  // before anything is written to them.
  const platform::FileIdentity capture_found = platform::FileIdentity::of_name(capture_name);
  if (platform::console_writes_into(out_, err_, {capture_found})) {
    return platform::report_clear_of(err_, out_, {capture_found}, kCannotOpenOutput);
  }
  const platform::FileIdentity reload_found = platform::FileIdentity::of_name(reload_name);
  if (platform::writes_into(out_, {reload_found})) {
    return platform::report_clear_of(err_, out_, {reload_found}, kCannotOpenOutput);
  }
  out_.print("Input File: ", platform::Typed{capture_name},
             ", Output File: ", platform::Typed{reload_name}, "\n");
  if (ExitStatus status = open_files(capture_name, capture_found, reload_name);
      status != kSuccess) {
    return status;
  }
  const bool debug = argc > 3 && std::strcmp(argv[3], "debug") == 0;
  return convert(debug);
}

// The reload file is emptied only once it is sure to be written: it must not
// be the capture under another name, nor where the console writes, and the
// capture must be readable at all. Names are compared before the capture is
// opened, since a FIFO named twice would wait there for ever, and again once
// it is open (all that a host without file identities has); the open files
// tell the rest, such as a name that leads to the capture only once it is
// open. A refusal goes to the console stream that is not the reload file.
ExitStatus Ravlin::open_files(const char* capture_name, const platform::FileIdentity& capture_found,
                              const char* reload_name) {
  if (capture_found.known() && platform::same_file(capture_name, reload_name)) {
    return report(err_, kCannotOpenOutput);
  }
  if (!capture_.open_file(capture_name, platform::Mode::kText)) {
    return report(err_, kCannotOpenInput);
  }
  using Opened = platform::OutputFile::Opened;
  const bool opened = !platform::same_file(capture_name, reload_name) &&
                      reload_.open(reload_name, platform::OutputFile::Way::kInPlace,
                                   platform::Mode::kText, {capture_.identity()}) == Opened::kYes;
  // One that did not open (another program holds it, as Command Prompt holds
  // the file it sends a stream to) is known by its name.
  const platform::FileIdentity reload =
      opened ? reload_.identity() : platform::FileIdentity::of_name(reload_name);
  if (!opened || platform::console_writes_into(out_, err_, {reload})) {
    reload_.abandon();
    capture_.close();
    return platform::report_clear_of(err_, out_, {reload}, kCannotOpenOutput);
  }
  // A capture that cannot be read at all (a directory, a disk that fails)
  // leaves an earlier reload file as it was: the run goes on to tell the
  // read error after its summary, with no reload file of its own.
  if (!capture_.read_ahead()) {
    reload_.abandon();
  } else if (!reload_.empty()) {
    reload_.abandon();
    capture_.close();
    return platform::report_clear_of(err_, out_, {reload}, kCannotOpenOutput);
  }
  return kSuccess;
}

ExitStatus Ravlin::convert(bool debug) {
  Conversion conversion(capture_, reload_.stream(), out_, err_, debug);
  const ExitStatus converted = conversion.convert();
  // The capture closed, then the reload file, whose close tells whether
  // every command reached it; then the summary. A reload file let go of
  // because the capture could not be read lost nothing.
  const bool capture_read = !capture_.failed();
  capture_.close();
  const bool reload_written = !reload_.is_open() || reload_.commit();
  return conversion.finish(converted, capture_read, reload_written);
}

}  // namespace converter
