#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/std_streams.h"

namespace platform {

void prepare_standard_streams() {
  // The C runtime would add a CR of its own before every LF, and drop CRs
  // and stop at a Ctrl-Z on reading: the text rules are ours, on every
  // stream. No tool reads standard input, but it is no exception.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace platform
