#include "converter/translators.h"

namespace converter {

std::optional<Command> translate_routes(const Line& line, char* place) {
  Command command(place);
  command.start(kRoutesWord);
  Scan scan(line);
  scan.skip_blanks();
  // The node marks the route in use with a ">" before the port.
  if (scan.here() == '>') {
    scan.move_to(scan.position() + 1);
    scan.skip_blanks();
  }
  scan.copy_char(command);  // the port
  command.skip_column();

  // The call sign follows the first ":"; an alias before it is not wanted.
  const int colon = line.find<':'>();
  if (colon == kNoPosition) return std::nullopt;
  scan.move_to(colon + 1);
  scan.copy_until_blank(command);  // the call sign

  command.store(" + ");
  scan.skip_blanks();
  scan.copy_until_blank(command);  // the quality
  return command;
}

}  // namespace converter
