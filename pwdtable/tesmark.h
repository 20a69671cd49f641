#pragma once

#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "pwdtable/exit_status.h"

namespace pwdtable {

// One run of tesmark and the parameter save file it reads, which it opens
// and closes. A second run is a second object, so nothing carries over from
// one to the next.
class Tesmark {
 public:
  // The password table goes to `out`; the usage text, the errors and the
  // warning go to `err`.
  Tesmark(platform::OutStream& out, platform::OutStream& err) : out_(out), err_(err) {}
  Tesmark(const Tesmark&) = delete;
  Tesmark& operator=(const Tesmark&) = delete;

  // The whole run of `tesmark [--] filename [ header... ]`: checks the
  // arguments, opens the parameter save file by name and prints its
  // password table. Also `tesmark --help` and `tesmark --version`.
  ExitStatus run(int argc, char** argv);

 private:
  platform::OutStream& out_;
  platform::OutStream& err_;
  platform::InStream parameter_file_;
};

}  // namespace pwdtable
