#include "pwdtable/tesmark.h"

#include "platform/answer.h"
#include "platform/console_refusal.h"
#include "platform/failure.h"
#include "platform/file_identity.h"
#include "pwdtable/password_table.h"

namespace pwdtable {

namespace {

void print_usage(platform::OutStream& to) {
  to.print("Error - Usage is :\ntesmark filename [ header... ]\n\n");
  to.print("This program is used to extract the password from a\n");
  to.print("Kelvor Q-series parameter save file and format it into\n");
  to.print("a table suitable for operator use.\n");
  to.print("It sends its output to stdout, so it may be redirected\n");
  to.print("to a file or device. Errors are sent to stderr\n");
  to.print("Return codes > 0 correspond to errors.\n");
}

constexpr char kHelp[] =
    "Usage: tesmark [--] filename [header...]\n"
    "       tesmark --help | --version\n"
    "Print the password of a node's parameter save file as a grid of numbered\n"
    "cells, under an optional header line, on standard output.\n"
    "\n"
    "  filename   the parameter save file; only its Password line is read\n"
    "  header     words of the header line, centred on 80 columns\n"
    "  --         end of options: the next argument is the file name\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 the table printed; 1 no file name; 2 the file not opened,\n"
    "or not used since standard output or error writes into it; 3 a read error;\n"
    "4 no Password line; 5 standard output not written.\n"
    "\n";

}  // namespace

ExitStatus Tesmark::run(int argc, char** argv) {
  if (const auto answered = platform::answer_help_or_version(
          argc, argv, out_, err_, platform::Answers{"tesmark", kSuccess, kAnswerNotWritten},
          kHelp)) {
    return *answered;
  }
  if (argc < 2) {
    print_usage(err_);
    return kUsage;
  }
  // A console stream that writes into the save file would append the grid
  // to it, or write it over the file: the file is not used, settled by its
  // name before it is opened (a FIFO would wait there). Told on the other
  // stream, on neither when both write into it.
  const char* const file_name = argv[1];
  const platform::FileIdentity named = platform::FileIdentity::of_name(file_name);
  if (platform::console_writes_into(out_, err_, {named})) {
    return platform::report_clear_of(err_, out_, {named}, kOpenFailed, platform::Typed{file_name});
  }
  // The save file comes from the operator's system: CR LF line ends, and
  // perhaps a Ctrl-Z after the last line.
  if (!parameter_file_.open_file(file_name, platform::Mode::kText)) {
    return platform::report(err_, kOpenFailed, platform::Typed{file_name});
  }
  const ExitStatus status = print_password_table(parameter_file_, out_, err_, argv + 2, argc - 2);
  parameter_file_.close();
  return status;
}

}  // namespace pwdtable
