#include "platform/std_streams.h"

#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace platform {

StdStreams::StdStreams() {
#ifdef SIGPIPE
  // A console pipe whose reader has gone (`ravlin cap out debug | head`)
  // is a console that cannot be written, like a full one: the write fails,
  // and the run goes on to write and close its files. The signal's default
  // would end the process there, with the reload file cut short.
  (void)std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
  // The C runtime would add a CR of its own before every LF, and drop CRs
  // and stop at a Ctrl-Z on reading: the text rules are ours, on every
  // stream. No tool reads standard input, but it is no exception.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  out_.attach(stdout, Mode::kText);
  err_.attach(stderr, Mode::kText);
  out_.set_typed_text(TypedText::for_stream(stdout));
  err_.set_typed_text(TypedText::for_stream(stderr));
  err_.tie(&out_);
  err_.set_flush_each_call(true);
}

bool StdStreams::finish() {
  err_.flush();
  return out_.flush();
}

}  // namespace platform
