#include <cstring>

#include "converter/command_buffer.h"
#include "converter/line_buffer.h"
#include "converter/scanner.h"
#include "converter/translators.h"

namespace converter {

void translate_ipaddress() {
  start_command("ipaddress ");
  scan_position = 0;
  // The node's prompt ("NODE1:N0CALL-1}") may hold a ":" of its own; the
  // address follows the first ":" after the "}". A line without them yields
  // the command word alone.
  const char* brace = std::strchr(line, '}');
  const char* colon = brace != nullptr ? std::strchr(brace, ':') : nullptr;
  scan_position = colon != nullptr ? static_cast<int>(colon - line) + 1 : kNoPosition;
  scan_position = skip_blanks(scan_position);
  copy_field();
  finish_command();
}

}  // namespace converter
