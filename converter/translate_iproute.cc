#include "converter/command_buffer.h"
#include "converter/driver.h"
#include "converter/line_buffer.h"
#include "converter/scanner.h"
#include "converter/translators.h"

namespace converter {

void translate_iproute() {
  start_command("iproute ");
  scan_position = 0;
  copy_first_field();  // the destination

  scan_position = skip_blanks(scan_position);
  // A host route (32 bits) is entered without a prefix length.
  if (byte_at(scan_position) == '3' && byte_at(scan_position + 1) == '2') {
    scan_position += 2;
  } else {
    store_char('/');
    copy_until_blank();
  }

  skip_column();
  scan_position = skip_blanks(scan_position);
  // On a "Port" line the interface is the port field after the word Port.
  if (port_flag != 0) {
    scan_position = find_blank(scan_position);
    scan_position = skip_blanks(scan_position);
  }
  store_char('+');
  skip_column();
  copy_char();  // the interface: N for Net/Rom, or the port's first character
  skip_column();

  scan_position = find_blank(scan_position);  // the rest of that field
  scan_position = skip_blanks(scan_position);
  if (scan_position != kNoPosition) {
    copy_field();  // the gateway
    skip_column();
  }
  finish_command();
}

}  // namespace converter
