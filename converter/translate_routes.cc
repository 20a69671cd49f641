#include <cstring>

#include "converter/command_buffer.h"
#include "converter/driver.h"
#include "converter/line_buffer.h"
#include "converter/scanner.h"
#include "converter/translators.h"

namespace converter {

ExitStatus translate_routes() {
  start_command("routes ");
  scan_position = skip_blanks(0);
  // The node marks the route in use with a ">" before the port.
  if (byte_at(scan_position) == '>') scan_position = skip_blanks(scan_position + 1);
  copy_char();  // the port
  skip_column();

  // The call sign follows the first ":"; an alias before it is not wanted.
  const char* colon = std::strchr(line, ':');
  if (colon == nullptr) {
    console().print("Route record missing : delimiter, aborting......\n");
    console().printf("%s\n", line);
    return kRouteWithoutColon;
  }
  scan_position = static_cast<int>(colon - line) + 1;
  copy_until_blank();  // the call sign

  skip_column();
  store_char('+');
  skip_column();
  scan_position = skip_blanks(scan_position);
  copy_until_blank();  // the quality
  finish_command();
  return kSuccess;
}

}  // namespace converter
