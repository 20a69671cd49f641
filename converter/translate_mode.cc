#include "converter/translators.h"

namespace converter {

void translate_mode(const Line& values, Command& command) {
  command.start("mode ");
  // The settings follow the node's prompt, which ends in "}". A line without
  // it yields the command word alone.
  const int brace = values.find('}');
  Scan scan(values, brace != kNoPosition ? brace + 1 : kNoPosition);
  scan.skip_blanks();
  scan.copy_rest_of_line(command);
  command.finish();
}

}  // namespace converter
