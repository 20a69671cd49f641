#include "converter/translators.h"

namespace converter {

Command translate_mode(const Line& values, char* place) {
  Command command(place);
  command.start(kModeWord);
  // The settings follow the node's prompt, which ends in "}". A line without
  // it yields the command word alone.
  const int brace = values.find<'}'>();
  Scan scan(values, brace != kNoPosition ? brace + 1 : kNoPosition);
  scan.skip_blanks();
  scan.copy_rest_of_line(command);
  return command;
}

}  // namespace converter
