#include "pwdtable/tesmark.h"

#include <cstring>

#include "pwdtable/header_line.h"
#include "pwdtable/password_grid.h"
#include "pwdtable/password_scan.h"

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
    return finish_output();
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    out_.print("tesmark (nodetools) " NODETOOLS_VERSION "\n");
    return finish_output();
  }
  if (argc < 2) {
    print_usage(err_);
    return kUsage;
  }
  // The save file comes from the operator's system: CR LF line ends, and
  // perhaps a Ctrl-Z after the last line.
  if (!parameter_file_.open_file(argv[1], platform::Mode::kText)) {
    err_.printf(kOpenFailed.message, argv[1]);
    return kOpenFailed.status;
  }
  return print_password_table(argv + 2, argc - 2);
}

ExitStatus Tesmark::print_password_table(const char* const* header_words, int header_count) {
  const PasswordFound found = scan_for_password(parameter_file_);
  // A file that could not be read to its end may hold a later Password
  // line, so what was found is not trusted.
  if (parameter_file_.failed()) return report(kReadFailed);
  parameter_file_.close();
  if (found.lines == 0) return report(kNoPasswordFound);
  if (found.lines > 1) err_.print(kMultiplePasswordsWarning);

  // Nothing reaches standard output before this point, so a failed run
  // leaves it empty.
  write_header_line(out_, header_words, header_count);
  write_column_labels(out_);
  write_password_grid(out_, found.value);
  return finish_output();
}

// Standard output is what tesmark is run for: a table, or a text, that did
// not reach it is no success.
ExitStatus Tesmark::finish_output() {
  if (!out_.flush()) return report(kOutputNotWritten);
  return kSuccess;
}

ExitStatus Tesmark::report(const Failure& failure) {
  err_.print(failure.message);
  return failure.status;
}

}  // namespace pwdtable
