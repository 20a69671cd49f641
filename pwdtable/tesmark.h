#pragma once

#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "pwdtable/exit_status.h"

namespace pwdtable {

// One run of tesmark and the parameter save file it reads. A second run is
// a second object, so nothing carries over from one to the next.
class Tesmark {
 public:
  // The password table goes to `out`; the usage text, the errors and the
  // warning go to `err`.
  Tesmark(platform::OutStream& out, platform::OutStream& err) : out_(out), err_(err) {}
  Tesmark(const Tesmark&) = delete;
  Tesmark& operator=(const Tesmark&) = delete;

  // The whole run of `tesmark filename [ header... ]`: checks the
  // arguments, opens the parameter save file by name and prints its
  // password table. Also `tesmark --help` and `tesmark --version`.
  ExitStatus run(int argc, char** argv);

  // The work on the open parameter save file: the scan, the checks after
  // it, the header line and the grid, then the flush of the table's stream
  // that tells whether the table was written.
  ExitStatus print_password_table(const char* const* header_words, int header_count);

  // The file that run() opens by name; a test or a fuzzer opens it on
  // memory instead and calls print_password_table().
  platform::InStream& parameter_file() { return parameter_file_; }

 private:
  ExitStatus finish_output();
  ExitStatus report(const Failure& failure);

  platform::OutStream& out_;
  platform::OutStream& err_;
  platform::InStream parameter_file_;
};

}  // namespace pwdtable
