#include "converter/command_buffer.h"
#include "converter/line_buffer.h"
#include "converter/scanner.h"
#include "converter/translators.h"

namespace converter {

void translate_arp() {
  start_command("arp ");
  scan_position = 0;
  copy_first_field();  // the IP address
  skip_column();
  store_char('+');
  skip_column();

  scan_position = skip_blanks(scan_position);
  // A lone P before the type marks a published entry.
  if (byte_at(scan_position) == 'P') {
    copy_char();
    skip_column();
    scan_position = skip_blanks(scan_position);
  }
  copy_until_blank();  // the type: AX.25 or Net/Rom

  skip_column();
  scan_position = skip_blanks(scan_position);
  copy_field();  // the call sign

  skip_column();
  scan_position = skip_blanks(scan_position);
  if (scan_position != kNoPosition) copy_field();  // the optional last field
  finish_command();
}

}  // namespace converter
