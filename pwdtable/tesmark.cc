#include "pwdtable/tesmark.h"

#include <cstring>

#include "pwdtable/exit_status.h"
#include "pwdtable/header_line.h"
#include "pwdtable/password_grid.h"
#include "pwdtable/password_scan.h"

namespace pwdtable {

namespace {

// Module-level: the stream holds a 64 KiB buffer.
platform::InStream parameter_file;

void print_usage(platform::OutStream& to) {
  to.print("Error - Usage is :\ntesmark filename [ header... ]\n\n");
  to.print("This program is used to extract the password from a\n");
  to.print("Kelvor Q-series parameter save file and format it into\n");
  to.print("a table suitable for operator use.\n");
  to.print("It sends its output to stdout, so it may be redirected\n");
  to.print("to a file or device. Errors are sent to stderr\n");
  to.print("Return codes > 0 correspond to errors.\n");
}

// Standard output is what tesmark is run for: a table, or a text, that did
// not reach it is no success.
int finish_output(platform::OutStream& out, platform::OutStream& err) {
  if (!out.flush()) {
    err.print(kCannotWriteOutputMessage);
    return kCannotWriteOutput;
  }
  return kSuccess;
}

}  // namespace

int run(int argc, char** argv, platform::OutStream& out, platform::OutStream& err) {
  // Only as the sole argument; a save file named like an option is reached
  // as ./--help. What they print is the table's stream, checked as it is.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    print_usage(out);
    return finish_output(out, err);
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    out.print("tesmark (nodetools) " NODETOOLS_VERSION "\n");
    return finish_output(out, err);
  }
  if (argc < 2) {
    print_usage(err);
    return kUsage;
  }
  // The save file comes from the operator's system: CR LF line ends, and
  // perhaps a Ctrl-Z after the last line.
  if (!parameter_file.open_file(argv[1], platform::Mode::kText)) {
    err.printf(kCannotOpenMessage, argv[1]);
    return kCannotOpen;
  }
  return print_password_table(parameter_file, argv + 2, argc - 2, out, err);
}

int print_password_table(platform::InStream& file, const char* const* header_words,
                         int header_count, platform::OutStream& out, platform::OutStream& err) {
  scan_for_password(file);
  // A file that could not be read to its end may hold a later Password
  // line, so what was found is not trusted.
  if (file.failed()) {
    err.print(kReadErrorMessage);
    return kReadError;
  }
  file.close();
  if (password_line_count() == 0) {
    err.print(kNoPasswordMessage);
    return kNoPassword;
  }
  if (password_line_count() > 1) err.print(kMultiplePasswordsWarning);

  // Nothing reaches standard output before this point, so a failed run
  // leaves it empty.
  write_header_line(out, header_words, header_count);
  write_column_labels(out);
  write_password_grid(out, password_value());
  return finish_output(out, err);
}

void reset_state() {
  parameter_file.close();
  reset_password_scan();
}

}  // namespace pwdtable
