#include "std_streams.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace platform {

namespace {

OutStream standard_output;
OutStream standard_error;

void set_up() {
  if (standard_output.is_open()) return;
#ifdef _WIN32
  // The C runtime would add a CR of its own before every LF, and drop CRs
  // and stop at a Ctrl-Z on reading: the text rules are ours, on every
  // stream. No tool reads standard input, but it is no exception.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  standard_output.attach(stdout, Mode::kText);
  standard_error.attach(stderr, Mode::kText);
  standard_error.tie(&standard_output);
  standard_error.set_flush_each_call(true);
}

}  // namespace

OutStream& std_out() {
  set_up();
  return standard_output;
}

OutStream& std_err() {
  set_up();
  return standard_error;
}

bool finish_std_streams() {
  set_up();
  standard_error.flush();
  return standard_output.flush();
}

}  // namespace platform
