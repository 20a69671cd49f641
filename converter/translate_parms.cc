#include <cstring>

#include "command_buffer.h"
#include "driver.h"
#include "line_buffer.h"
#include "scanner.h"
#include "translators.h"

namespace converter {

namespace {

// Numbers the parameter values across both lines of a block and across every
// block of the capture. Wide enough never to wrap.
long long parm_number = 1;

// Stores the decimal digits of `n`, which is never negative. A long capture
// numbers many values; this spares each one a trip through formatted output.
void store_number(long long n) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) store_char(digits[--count]);
}

}  // namespace

void reset_parm_number() { parm_number = 1; }

ExitStatus translate_parms() {
  if (!read_follow_on_line(capture())) {
    console().print("parm rcd failure, missing 1st rcd after 'parm' string\n");
    return kMissingFollowOnLine;
  }
  // The values start two columns after the prompt's "}"; a line without it
  // has no values.
  const char* brace = std::strchr(line, '}');
  scan_position = brace != nullptr ? static_cast<int>(brace - line) + 2 : kNoPosition;
  scan_position = skip_blanks(scan_position);
  emit_parm_values();

  if (!read_follow_on_line(capture())) {
    console().print("parm rcd failure, missing 2nd rcd after 'parm' string\n");
    return kMissingFollowOnLine;
  }
  scan_position = 0;
  emit_parm_values();
  return kSuccess;
}

void emit_parm_values() {
  while (scan_position != kNoPosition) {
    scan_position = skip_blanks(scan_position);
    if (scan_position == kNoPosition) return;
    start_command("mode  / ");
    store_number(parm_number);
    ++parm_number;
    skip_column();
    copy_field();
    // The value that ends at the line's end is the last one.
    char end = byte_at(scan_position);
    if (end == '\n' || end == '\0') scan_position = kNoPosition;
    finish_command();
    emit_command();
  }
}

}  // namespace converter
