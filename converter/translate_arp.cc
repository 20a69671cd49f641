#include "converter/translators.h"

namespace converter {

Command translate_arp(const Line& line, char* place) {
  Command command(place);
  command.start(kArpWord);
  Scan scan(line);
  scan.copy_first_field(command);  // the IP address
  command.store(" + ");

  scan.skip_blanks();
  // A lone P before the type marks a published entry.
  if (scan.here() == 'P') {
    scan.copy_char(command);
    command.skip_column();
    scan.skip_blanks();
  }
  scan.copy_until_blank(command);  // the type: AX.25 or Net/Rom

  command.skip_column();
  scan.skip_blanks();
  scan.copy_field(command);  // the call sign

  command.skip_column();
  scan.skip_blanks();
  if (scan.found()) scan.copy_field(command);  // the optional last field
  return command;
}

}  // namespace converter
