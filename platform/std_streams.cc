#include "platform/std_streams.h"

#include <algorithm>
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

namespace {

bool feeds_back_into(const OutStream& stream, std::initializer_list<FileIdentity> inputs) {
  return std::any_of(inputs.begin(), inputs.end(), [&](const FileIdentity& input) {
    return feeds_back(stream.identity(), input);
  });
}

}  // namespace

bool console_feeds_back(OutStream& first, OutStream& second,
                        std::initializer_list<FileIdentity> inputs, const char* message) {
  const bool first_feeds_back = feeds_back_into(first, inputs);
  const bool second_feeds_back = feeds_back_into(second, inputs);
  if (!first_feeds_back && !second_feeds_back) return false;
  if (!first_feeds_back) {
    first.print(message);
  } else if (!second_feeds_back) {
    second.print(message);
  }
  return true;
}

bool finish_std_streams() {
  set_up();
  standard_error.flush();
  return standard_output.flush();
}

}  // namespace platform
