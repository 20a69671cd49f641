#pragma once

#include "converter/command.h"
#include "converter/exit_status.h"
#include "converter/line.h"
#include "converter/line_classifier.h"
#include "converter/parm_number.h"
#include "converter/scan.h"
#include "platform/in_stream.h"
#include "platform/out_stream.h"

namespace converter {

// One conversion of an open capture into an open reload file: the main loop
// and the end of a run. It holds everything the run changes (the line, the
// command, the counters, the parameter number), so a second conversion in
// the same process starts clean. The files are its caller's, who opened
// them and closes them.
class Conversion {
 public:
  // Messages go to `console`, the read and write failures to `errors`.
  Conversion(platform::InStream& capture, platform::OutStream& reload, platform::OutStream& console,
             platform::OutStream& errors, bool debug)
      : capture_(capture), reload_(reload), console_(console), errors_(errors), debug_(debug) {}

  // Converts the capture line by line, to its end or to the line that ends
  // the run early (kMissingValuesLine, kRouteWithoutColon; kInputOutputError
  // when a values line could not be read).
  ExitStatus convert();

  // The end of the run, once the caller has closed both files: the summary,
  // unless a line ended the run, and what the capture's read or the reload
  // file's writes lost. `converted` is what convert() gave.
  ExitStatus finish(ExitStatus converted, bool capture_read, bool reload_written);

 private:
  template <bool kTraced>
  [[gnu::hot, gnu::noinline, gnu::flatten]] ExitStatus convert_lines();
  ExitStatus convert_line();
  ExitStatus translate(Translation translation);
  ExitStatus convert_mode();
  ExitStatus convert_parms();
  ExitStatus read_values(const Failure& missing);
  void emit_parm_values(Scan values);
  void reserve_room();
  void emit_command(Command command);
  void emit_command_in_steps(Command command);
  void trace_line();

  platform::InStream& capture_;
  platform::OutStream& reload_;
  platform::OutStream& console_;
  platform::OutStream& errors_;
  const bool debug_;
  Line line_;
  // A values line has replaced the line the tests were made on.
  bool values_read_ = false;
  // Where the next command is built: in the room reserved for the line's
  // commands in the reload file's buffer, and ended by its line end; or,
  // where they are traced first or the reload file takes no lines in
  // place, in spare_, where a command is also moved to be written in steps.
  char spare_[Command::kRoom] = {};
  bool builds_in_place_ = false;
  char* place_ = spare_;
  char line_end_[2] = {};
  std::size_t line_end_size_ = 0;
  // Wide enough never to wrap, however long the capture.
  long long records_read_ = 0;
  long long records_converted_ = 0;
  // Numbers the parameter values across both lines of a block and across
  // every block of the capture.
  ParmNumber parm_number_;
};

}  // namespace converter
