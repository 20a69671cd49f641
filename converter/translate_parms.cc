#include <cstring>

#include "converter/command_buffer.h"
#include "converter/driver.h"
#include "converter/line_buffer.h"
#include "converter/scanner.h"
#include "converter/translators.h"

namespace converter {

namespace {

// Numbers the parameter values across both lines of a block and across every
// block of the capture, and never wraps: the number is kept as its decimal
// digits, most significant first, counted up in place as an odometer does, so
// no value is divided to be printed. 20 digits outlast any capture.
constexpr int kMostDigits = 20;
char parm_digits[kMostDigits] = {'1'};
int parm_digit_count = 1;

void count_parm_number() {
  int at = parm_digit_count - 1;
  while (at >= 0 && parm_digits[at] == '9') parm_digits[at--] = '0';
  if (at >= 0) {
    ++parm_digits[at];
  } else if (parm_digit_count < kMostDigits) {
    // 9...9 became 0...0: one more digit in front.
    std::memmove(parm_digits + 1, parm_digits, static_cast<std::size_t>(parm_digit_count));
    parm_digits[0] = '1';
    ++parm_digit_count;
  }
}

}  // namespace

void reset_parm_number() {
  parm_digits[0] = '1';
  parm_digit_count = 1;
}

ExitStatus translate_parms() {
  if (!read_follow_on_line(capture())) {
    // A read error is one wherever it happens, not a missing line.
    if (capture().failed()) return kInputOutputError;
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
    if (capture().failed()) return kInputOutputError;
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
    // Right after the word, the digits always fit the command.
    static_assert(8 + kMostDigits < kLongestCommand);
    std::memcpy(command + command_position, parm_digits,
                static_cast<std::size_t>(parm_digit_count));
    command_position += parm_digit_count;
    count_parm_number();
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
