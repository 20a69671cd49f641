#include <cstring>

#include "converter/command_buffer.h"
#include "converter/driver.h"
#include "converter/line_buffer.h"
#include "converter/scanner.h"
#include "converter/translators.h"

namespace converter {

ExitStatus translate_mode() {
  if (!read_follow_on_line(capture())) {
    // A read error is one wherever it happens, not a missing line.
    if (capture().failed()) return kInputOutputError;
    console().print("mode rcd failure, missing 1st rcd after 'mode' string\n");
    return kMissingFollowOnLine;
  }
  start_command("mode ");
  scan_position = 0;
  // The settings follow the node's prompt, which ends in "}". A line without
  // it yields the command word alone.
  const char* brace = std::strchr(line, '}');
  scan_position = brace != nullptr ? static_cast<int>(brace - line) + 1 : kNoPosition;
  scan_position = skip_blanks(scan_position);
  copy_rest_of_line();
  finish_command();
  return kSuccess;
}

}  // namespace converter
