#include "converter/conversion.h"

#include <bit>
#include <cstring>
#include <optional>

#include "converter/translators.h"

namespace converter {

using platform::report;

ExitStatus Conversion::convert() { return debug_ ? convert_lines<true>() : convert_lines<false>(); }

// The loop runs once for every line of the capture, compiled once with the
// trace and once without, so that a run without it tests nothing for it.
// Optimised across files it would be compiled into main, which GCC takes
// for code that runs once and compiles for size: every blank and copy of a
// line or a command became a rep string instruction. Kept out of main and
// marked hot, the loop and all it calls are compiled for speed; flattened,
// all that a line's work calls is compiled into the loop, but for the steps
// kept out of line for the rare lines and commands that need them.
template <bool kTraced>
ExitStatus Conversion::convert_lines() {
  ExitStatus status = kSuccess;
  while (status == kSuccess && line_.read(capture_)) {
    ++records_read_;
    if constexpr (kTraced) {
      line_.store();
      trace_line();
    }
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
  line_.store();
  reserve_room();
  while (passed != 0) {
    const auto test = static_cast<std::size_t>(std::countr_zero(passed));
    if (ExitStatus status = translate(kLineTests[test].translation); status != kSuccess) {
      return status;
    }
    passed &= passed - 1;
    // The values line of a "mode" line now stands in the buffer: the tests
    // after this one are made on what it holds.
    if (values_read_) {
      passed = passed_tests(line_) & tests_after(test);
      values_read_ = false;
    }
  }
  return kSuccess;
}

ExitStatus Conversion::translate(Translation translation) {
  switch (translation) {
    case Translation::kArp:
      emit_command(translate_arp(line_, place_));
      break;
    case Translation::kIpRouteNetRom:
      emit_command(translate_iproute(line_, false, place_));
      break;
    case Translation::kIpRoutePort:
      emit_command(translate_iproute(line_, true, place_));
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

// The commands of a line are built where their reload lines go, unless
// they are to be traced first: they then need no copy to get there. The
// room for all that a line can yield is asked for once, so that each
// command then goes where the one before it ended.
void Conversion::reserve_room() {
  // A command for each test of the line but the last, and one for each
  // value of the two values lines of a "parm" line: a value and the blank
  // before the next take two columns at least.
  constexpr std::size_t kMostValues = Line::kSize / 2;
  constexpr std::size_t kMostCommands = kLineTestCount - 1 + 2 * kMostValues;
  // Each command's reload line takes Command::kSize bytes at most, and the
  // last is built in Command::kRoom.
  constexpr std::size_t kMost = (kMostCommands - 1) * Command::kSize + Command::kRoom;
  char* const room = debug_ ? nullptr : reload_.line_room(kMost);
  place_ = room != nullptr ? room : spare_;
}

// Ends the finished command as one line of the reload file. The usual
// command, plain text of known length built in place, is ended here; the
// steps of any other are kept out of line, so that the usual one saves and
// restores no register for them.
inline void Conversion::emit_command(Command command) {
  if (command.text() != spare_ && !command.holds_line_end()) {
    place_ = reload_.put_line(command.length());
    ++records_converted_;
  } else {
    emit_command_in_steps(command);
  }
}

[[gnu::noinline]] void Conversion::emit_command_in_steps(Command command) {
  // Written from where it stands, the command would overlap its own line.
  command = command.moved_to(spare_);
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
