#include "pwdtable/tesmark.h"

#include <cstring>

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

}  // namespace

ExitStatus Tesmark::run(int argc, char** argv) {
  // Only as the sole argument; a save file named like an option is reached
  // as ./--help. What they print is the table's stream, checked as it is.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    print_usage(out_);
    return finish_output(out_, err_);
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    out_.print("tesmark (nodetools) " NODETOOLS_VERSION "\n");
    return finish_output(out_, err_);
  }
  if (argc < 2) {
    print_usage(err_);
    return kUsage;
  }
  // The save file comes from the operator's system: CR LF line ends, and
  // perhaps a Ctrl-Z after the last line.
  if (!parameter_file_.open_file(argv[1], platform::Mode::kText)) {
    return platform::report(err_, kOpenFailed, argv[1]);
  }
  const ExitStatus status = print_password_table(parameter_file_, out_, err_, argv + 2, argc - 2);
  parameter_file_.close();
  return status;
}

}  // namespace pwdtable
