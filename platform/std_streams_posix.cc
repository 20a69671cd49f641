#include <csignal>

#include "platform/std_streams.h"

namespace platform {

void prepare_standard_streams() {
  // A console pipe whose reader has gone (`ravlin cap out debug | head`)
  // is a console that cannot be written, like a full one: the write fails,
  // and the run goes on to write and close its files. The signal's default
  // would end the process there, with the reload file cut short.
  (void)std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace platform
