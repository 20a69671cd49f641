#include "converter/conversion.h"

#include <cstring>

#include "converter/translators.h"

namespace converter {

ExitStatus Conversion::run() {
  ExitStatus status = kSuccess;
  while (status == kSuccess && line_.read(capture_)) {
    ++records_read_;
    if (debug_) trace_line();
    status = convert_line();
    line_.blank();
  }

  const bool read_failed = capture_.failed();
  capture_.close();
  const bool written = reload_.close();
  // A run that a translator ended (status 2 or 4) prints no summary, but the
  // operator must still learn that the reload file lacks commands.
  if (status == kMissingValuesLine || status == kRouteWithoutColon) {
    if (!written) errors_.print(kWriteFailed.message);
    return status;
  }
  console_.printf("%lld records read, %lld records converted.\n", records_read_,
                  records_converted_);
  // A capture read only in part, or a reload file that did not take every
  // command, must not pass for a finished conversion; a read error is one
  // wherever it happens, in a values line too.
  if (read_failed) errors_.print(kReadFailed.message);
  if (!written) errors_.print(kWriteFailed.message);
  return read_failed || !written ? kInputOutputError : kSuccess;
}

// The tests run in this order on whatever the line holds when each is
// reached; a line can pass several and yield several commands.
ExitStatus Conversion::convert_line() {
  if (line_.word_at(20, "AX.25")) {
    translate_arp(line_, command_);
    emit_command();
  }
  if (line_.word_at(20, "Net/Rom")) {
    translate_arp(line_, command_);
    emit_command();
  }
  if (line_.word_at(22, "Net/Rom")) {
    translate_iproute(line_, false, command_);
    emit_command();
  }
  if (line_.word_at(22, "Port")) {
    translate_iproute(line_, true, command_);
    emit_command();
  }
  const unsigned words = line_.words();
  if ((words & kLockMark) != 0) {
    if (!translate_routes(line_, command_)) {
      console_.print(kRouteColonMissing.message);
      console_.printf("%s\n", line_.text());
      return kRouteColonMissing.status;
    }
    emit_command();
  }
  if ((words & kMyIpAddress) != 0) {
    translate_ipaddress(line_, command_);
    emit_command();
  }
  // From here on the line may be the values line of a "mode" line, and the
  // last test is made on what it holds then.
  if ((words & kModeWord) != 0) {
    if (ExitStatus status = convert_mode(); status != kSuccess) return status;
  }
  if ((words & kModeWord) != 0 ? line_.contains("parm") : (words & kParmWord) != 0) {
    return convert_parms();
  }
  return kSuccess;
}

ExitStatus Conversion::convert_mode() {
  if (ExitStatus status = read_values(kModeValuesMissing); status != kSuccess) return status;
  translate_mode(line_, command_);
  emit_command();
  return kSuccess;
}

ExitStatus Conversion::convert_parms() {
  if (ExitStatus status = read_values(kFirstParmValuesMissing); status != kSuccess) {
    return status;
  }
  emit_parm_values(first_parm_values(line_));
  if (ExitStatus status = read_values(kSecondParmValuesMissing); status != kSuccess) {
    return status;
  }
  emit_parm_values(second_parm_values(line_));
  return kSuccess;
}

// Reads the values line over the line that asked for it. Neither counted
// nor traced: it is part of the line before.
ExitStatus Conversion::read_values(const Failure& missing) {
  if (line_.read_values(capture_)) return kSuccess;
  // A read error is one wherever it happens, not a missing line; the end of
  // the run reports it.
  if (capture_.failed()) return kInputOutputError;
  console_.print(missing.message);
  return missing.status;
}

void Conversion::emit_parm_values(Scan values) {
  while (translate_parm_value(values, parm_number_, command_)) emit_command();
}

// Writes the finished command as one line of the reload file.
void Conversion::emit_command() {
  if (debug_) console_.printf("Output Str: %s\n", command_.text());
  // A command that took a line end from the line ends at its first NUL and
  // may hold an LF, which the writer must turn into a line end too: it goes
  // out with its own LF appended. Any other is plain text of known length.
  if (command_.holds_line_end()) {
    reload_.write(command_.text(), command_.add_line_end());
  } else {
    reload_.write_line(command_.text(), command_.length());
  }
  ++records_converted_;
}

void Conversion::trace_line() {
  // Every line shows with one line end, whether or not it brought its own.
  if (std::strchr(line_.text(), '\n') != nullptr) {
    console_.printf("Converting: %s", line_.text());
  } else {
    console_.printf("Converting: %s\n", line_.text());
  }
}

}  // namespace converter
