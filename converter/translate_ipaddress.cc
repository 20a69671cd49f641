#include "converter/translators.h"

namespace converter {

Command translate_ipaddress(const Line& line, char* place) {
  Command command(place);
  command.start(kIpAddressWord);
  // The node's prompt ("NODE1:N0CALL-1}") may hold a ":" of its own; the
  // address follows the first ":" after the "}". A line without them yields
  // the command word alone.
  const int brace = line.find<'}'>();
  const int colon = brace != kNoPosition ? line.find<':'>(brace) : kNoPosition;
  Scan scan(line, colon != kNoPosition ? colon + 1 : kNoPosition);
  scan.skip_blanks();
  scan.copy_field(command);
  return command;
}

}  // namespace converter
