// Feeds a whole capture to a fresh conversion, with the trace on or off as
// the first byte says. The reload file and the console go to memory; a
// reload file larger than its block is a write error, as a full disk would
// be.

#include <cstddef>
#include <cstdint>

#include "converter/conversion.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace {

// The streams and their blocks are kept from run to run for their size;
// each run opens them afresh.
struct Streams {
  platform::InStream capture;
  platform::OutStream reload;
  platform::OutStream out;
  platform::OutStream err;
  char reload_bytes[1 << 20];
  char out_bytes[1 << 20];
  char err_bytes[4096];
};

Streams& streams() {
  static Streams kept;
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Streams& s = streams();
  const bool debug = (data[0] & 1) != 0;
  s.capture.open_memory(data + 1, size - 1, platform::Mode::kText);
  s.reload.open_memory(s.reload_bytes, sizeof s.reload_bytes, platform::Mode::kText);
  s.out.open_memory(s.out_bytes, sizeof s.out_bytes, platform::Mode::kText);
  s.err.open_memory(s.err_bytes, sizeof s.err_bytes, platform::Mode::kText);

  converter::Conversion(s.capture, s.reload, s.out, s.err, debug).run();

  s.out.close();
  s.err.close();
  return 0;
}
