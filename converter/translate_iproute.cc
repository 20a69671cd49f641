#include "converter/translators.h"

namespace converter {

Command translate_iproute(const Line& line, RouteInterface interface, char* place) {
  Command command(place);
  command.start(kIpRouteWord);
  Scan scan(line);
  scan.copy_first_field(command);  // the destination

  scan.skip_blanks();
  // A host route (32 bits) is entered without a prefix length.
  if (scan.here() == '3' && scan.here(1) == '2') {
    scan.move_to(scan.position() + 2);
  } else {
    command.store('/');
    scan.copy_until_blank(command);
  }

  command.store(" + ");
  scan.skip_blanks();
  // On a Port line the interface is the port field after the word Port.
  if (interface == RouteInterface::kPort) {
    scan.find_blank();
    scan.skip_blanks();
  }
  scan.copy_char(command);  // the interface: N for Net/Rom, or the port's first character
  command.skip_column();

  scan.find_blank();  // the rest of that field
  scan.skip_blanks();
  if (scan.found()) {
    scan.copy_field(command);  // the gateway
    command.skip_column();
  }
  return command;
}

}  // namespace converter
