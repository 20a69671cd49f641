#include "converter/translators.h"

namespace converter {

void translate_ipaddress(const Line& line, Command& command) {
  command.start("ipaddress ");
  // The node's prompt ("NODE1:N0CALL-1}") may hold a ":" of its own; the
  // address follows the first ":" after the "}". A line without them yields
  // the command word alone.
  const int brace = line.find('}');
  const int colon = brace != kNoPosition ? line.find(':', brace) : kNoPosition;
  Scan scan(line, colon != kNoPosition ? colon + 1 : kNoPosition);
  scan.skip_blanks();
  scan.copy_field(command);
  command.finish();
}

}  // namespace converter
