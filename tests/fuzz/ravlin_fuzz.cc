// Feeds a whole capture to a fresh conversion, with the trace on or off as
// the first byte says, and holds the run to what the converter promises
// whatever the capture: every line of the reload file is a node command
// (or empty, after a command that took the line's end along), and the
// console ends with the summary or with the report that ended the run.
// The reload file and the console go to memory; a reload file larger than
// its block is a write error, as a full disk would be.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/command_words.h"
#include "converter/conversion.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using converter::ExitStatus;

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

bool only_command_lines(std::string_view reload) {
  while (!reload.empty()) {
    const std::size_t end = reload.find("\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view line = reload.substr(0, end);
    bool command = line.empty();
    for (std::string_view word : converter::kCommandWords) {
      command = command || line.starts_with(word);
    }
    if (!command || line.find('\n') != std::string_view::npos) return false;
    reload.remove_prefix(end + 2);
  }
  return true;
}

bool is_summary_line(std::string_view console) {
  if (!console.ends_with(" records converted.\r\n")) return false;
  const std::size_t start = console.rfind('\n', console.size() - 3);
  const std::string_view line = console.substr(start == std::string_view::npos ? 0 : start + 1);
  const std::size_t read = line.find(" records read, ");
  return read != std::string_view::npos && read > 0 && line.find_first_not_of("0123456789") == read;
}

bool ends_as(ExitStatus status, std::string_view console) {
  switch (status) {
    case converter::kSuccess:
    case converter::kInputOutputError:
      return is_summary_line(console);
    case converter::kMissingValuesLine:
      return console.ends_with("rcd after 'mode' string\r\n") ||
             console.ends_with("rcd after 'parm' string\r\n");
    case converter::kRouteWithoutColon:
      return console.find("Route record missing : delimiter, aborting......\r\n") !=
             std::string_view::npos;
    default:
      return false;
  }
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

  // As a run does it: the conversion, both files closed, the end.
  converter::Conversion conversion(s.capture, s.reload, s.out, s.err, debug);
  const ExitStatus converted = conversion.convert();
  const bool capture_read = !s.capture.failed();
  s.capture.close();
  s.reload.flush();
  const std::string_view reload(s.reload_bytes, s.reload.memory_size());
  const bool reload_written = s.reload.close();
  const ExitStatus status = conversion.finish(converted, capture_read, reload_written);
  const bool console_written = s.out.flush();
  const std::string_view console(s.out_bytes, s.out.memory_size());

  fuzz_check(capture_read, "a capture in memory is read to its end");
  fuzz_check(
      reload_written ? status != converter::kInputOutputError : status != converter::kSuccess,
      "a reload file that lost commands is no success");
  fuzz_check(!reload_written || only_command_lines(reload),
             "every line of the reload file is a node command");
  fuzz_check(!console_written || ends_as(status, console),
             "the console ends with the summary or the report that ended the run");
  s.out.close();
  s.err.close();
  return 0;
}
