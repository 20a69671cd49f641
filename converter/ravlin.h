#pragma once

#include "converter/exit_status.h"
#include "platform/file_identity.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "platform/output_file.h"

namespace converter {

// One run of ravlin and the two files it works on, which it opens and
// closes. A second run is a second object, so nothing carries over from one
// to the next.
class Ravlin {
 public:
  // Messages go to `out`; the failures to open, read or write a file go to
  // `err`.
  Ravlin(platform::OutStream& out, platform::OutStream& err) : out_(out), err_(err) {}
  Ravlin(const Ravlin&) = delete;
  Ravlin& operator=(const Ravlin&) = delete;

  // The whole run of `ravlin [--] infile outfile [debug]`: checks the
  // command line, opens the capture and the reload file and converts the
  // one into the other. Also `ravlin --help` and `ravlin --version`.
  ExitStatus run(int argc, char** argv);

 private:
  // `capture_found` is what the capture's name led to before anything was
  // opened.
  ExitStatus open_files(const char* capture_name, const platform::FileIdentity& capture_found,
                        const char* reload_name);
  // The conversion of the open files, and the end of the run.
  ExitStatus convert(bool debug);

  platform::OutStream& out_;
  platform::OutStream& err_;
  platform::InStream capture_;
  platform::OutputFile reload_;
};

}  // namespace converter
