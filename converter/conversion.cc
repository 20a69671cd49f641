#include "converter/conversion.h"

#include <bit>
#include <cstring>
#include <optional>

#include "converter/translators.h"

namespace converter {

using platform::report;

ExitStatus Conversion::convert() {
  builds_in_place_ = !debug_ && reload_.takes_lines_in_place();
  const std::string_view line_end = reload_.line_end();
  line_end.copy(line_end_, line_end.size());
  line_end_size_ = line_end.size();
  return debug_ ? convert_lines<true>() : convert_lines<false>();
}

// The loop runs once for every line of the capture, compiled once with the
// trace and once without. Optimised across files it would be compiled into
// main, which GCC compiles for size as code that runs once (every copy
// became a rep string instruction); kept out of main and marked hot, it is
// compiled for speed, and flattened, with all that a line's work calls but
// the steps kept out of line for the rare lines and commands.
template <bool kTraced>
ExitStatus Conversion::convert_lines() {
  ExitStatus status = kSuccess;
  while (status == kSuccess && line_.read(capture_)) {
    ++records_read_;
    if constexpr (kTraced) trace_line();
    status = convert_line();
  }
  return status;
}

ExitStatus Conversion::finish(ExitStatus converted, bool capture_read, bool reload_written) {
  // A run that a translator ended prints no summary, but the operator must
  // still learn that the reload file lacks commands.
  if (converted == kMissingValuesLine || converted == kRouteWithoutColon) {
    if (!reload_written) report(errors_, kWriteFailed);
    return converted;
  }
  console_.print(records_read_, " records read, ", records_converted_, " records converted.\n");
  // A capture read only in part, or a reload file that did not take every
  // command, must not pass for a finished conversion; a read error is one
  // wherever it happens, in a values line too.
  ExitStatus status = kSuccess;
  if (!capture_read) status = report(errors_, kReadFailed);
  if (!reload_written) status = report(errors_, kWriteFailed);
  return status;
}

ExitStatus Conversion::convert_line() {
  // The tests passed, in the table's order: the lowest bit each time, not
  // each test of the table in turn.
  PassedTests passed = passed_tests(line_);
  if (passed == 0) return kSuccess;
  reserve_room();
  ExitStatus status = kSuccess;
  do {
    const auto test = static_cast<std::size_t>(std::countr_zero(passed));
    status = translate(kLineTests[test].translation);
    passed &= passed - 1;
    // The values line of a "mode" line now stands in the buffer: the tests
    // after this one are made on what it holds.
    if (values_read_) {
      passed = passed_tests(line_) & tests_after(test);
      values_read_ = false;
    }
  } while (passed != 0 && status == kSuccess);
  // The line's commands go out, also those before a line that ended the run.
  if (builds_in_place_) reload_.put_lines(place_);
  return status;
}

ExitStatus Conversion::translate(Translation translation) {
  switch (translation) {
    case Translation::kArp:
      emit_command(translate_arp(line_, place_));
      break;
    case Translation::kIpRouteNetRom:
      emit_command(translate_iproute(line_, RouteInterface::kNetRom, place_));
      break;
    case Translation::kIpRoutePort:
      emit_command(translate_iproute(line_, RouteInterface::kPort, place_));
      break;
    case Translation::kLockedRoute:
      if (const std::optional<Command> command = translate_routes(line_, place_)) {
        emit_command(*command);
        break;
      }
      return report(console_, kRouteColonMissing, line_.text());
    case Translation::kIpAddress:
      emit_command(translate_ipaddress(line_, place_));
      break;
    case Translation::kMode:
      return convert_mode();
    case Translation::kParms:
      return convert_parms();
  }
  return kSuccess;
}

ExitStatus Conversion::convert_mode() {
  if (ExitStatus status = read_values(kModeValuesMissing); status != kSuccess) return status;
  emit_command(translate_mode(line_, place_));
  return kSuccess;
}

ExitStatus Conversion::convert_parms() {
  ExitStatus status = read_values(kFirstParmValuesMissing);
  if (status != kSuccess) return status;
  emit_parm_values(first_parm_values(line_));
  status = read_values(kSecondParmValuesMissing);
  if (status == kSuccess) emit_parm_values(second_parm_values(line_));
  return status;
}

// Reads the values line over the line that asked for it. Neither counted
// nor traced: it is part of the line before.
ExitStatus Conversion::read_values(const Failure& missing) {
  if (line_.read_values(capture_)) {
    values_read_ = true;
    return kSuccess;
  }
  // A read error is one wherever it happens, not a missing line; the end of
  // the run reports it.
  if (capture_.failed()) return kInputOutputError;
  return report(console_, missing);
}

void Conversion::emit_parm_values(Scan values) {
  while (const std::optional<Command> command =
             translate_parm_value(values, parm_number_, place_)) {
    emit_command(*command);
  }
}

// The commands of a line are built where their reload lines go, where the
// reload file takes them so, the room for all that a line can yield asked
// for once: each command then goes where the one before it ended.
void Conversion::reserve_room() {
  // A command for each test of the line but the last, and one for each
  // value of the two values lines of a "parm" line (a value and the blank
  // before the next take two columns at least); each reload line takes
  // Command::kSize bytes at most, and the last is built in Command::kRoom.
  constexpr std::size_t kMostValues = Line::kSize / 2;
  constexpr std::size_t kMostCommands = kLineTestCount - 1 + 2 * kMostValues;
  constexpr std::size_t kMost = (kMostCommands - 1) * Command::kSize + Command::kRoom;
  place_ = builds_in_place_ ? reload_.line_room(kMost) : spare_;
}

// Ends the command as one line of the reload file: here the usual one,
// plain text of known length built in place; out of line any other, so
// that the usual one saves and restores no register for its steps.
inline void Conversion::emit_command(Command command) {
  if (command.text() != spare_ && !command.holds_line_end()) {
    char* const end = place_ + command.length();
    // Both bytes stored, whatever the line end: the room holds them.
    std::memcpy(end, line_end_, sizeof line_end_);
    place_ = end + line_end_size_;
    ++records_converted_;
  } else {
    emit_command_in_steps(command);
  }
}

[[gnu::noinline, gnu::cold]] void Conversion::emit_command_in_steps(Command command) {
  // Written from where it stands, the command would overlap its own line,
  // and the line's commands before it go out first.
  if (builds_in_place_) reload_.put_lines(place_);
  command = command.moved_to(spare_);
  command.finish();
  if (debug_) console_.print("Output Str: ", command.text(), "\n");
  // A command that took a line end from the line ends at its first NUL and
  // may hold an LF, which the writer must turn into a line end too: it goes
  // out with its own LF appended. Any other is plain text of known length.
  if (command.holds_line_end()) {
    reload_.write(command.text(), command.add_line_end());
  } else {
    reload_.write_line(command.text(), command.length());
  }
  ++records_converted_;
  // The write may have flushed the buffer the room was in.
  reserve_room();
}

void Conversion::trace_line() {
  // Every line shows with one line end, whether or not it brought its own.
  const char* const text = line_.text();
  console_.print("Converting: ", text, std::strchr(text, '\n') != nullptr ? "" : "\n");
}

}  // namespace converter
