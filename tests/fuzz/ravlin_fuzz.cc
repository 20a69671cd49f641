// Feeds a whole capture to the converter, from its start-of-run state, with
// the trace on or off as the first byte says. The reload file and the
// console go to memory; a reload file larger than its block is a write
// error, as a full disk would be.

#include <cstddef>
#include <cstdint>

#include "converter/driver.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace {

platform::InStream capture;
platform::OutStream reload;
platform::OutStream out;
platform::OutStream err;
char reload_bytes[1 << 20];
char out_bytes[1 << 20];
char err_bytes[4096];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  bool debug = (data[0] & 1) != 0;
  capture.open_memory(data + 1, size - 1, platform::Mode::kText);
  reload.open_memory(reload_bytes, sizeof reload_bytes, platform::Mode::kText);
  out.open_memory(out_bytes, sizeof out_bytes, platform::Mode::kText);
  err.open_memory(err_bytes, sizeof err_bytes, platform::Mode::kText);

  converter::reset_state();
  converter::convert(capture, reload, out, err, debug);

  capture.close();
  reload.close();
  out.close();
  err.close();
  return 0;
}
