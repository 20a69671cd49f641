#include "converter/translators.h"

namespace converter {

Scan first_parm_values(const Line& values) {
  // The values start two columns after the prompt's "}"; a line without it
  // has no values.
  const int brace = values.find<'}'>();
  return Scan(values, brace != kNoPosition ? brace + 2 : kNoPosition);
}

Scan second_parm_values(const Line& values) { return Scan(values); }

std::optional<Command> translate_parm_value(Scan& values, ParmNumber& number, char* place) {
  // From no position, the scan finds none.
  values.skip_blanks();
  if (!values.found()) return std::nullopt;
  Command command(place);
  command.start(kParmWord);
  static_assert(ParmNumber::kReadablePast >= Command::kBlock);
  // The number and the blank before the value.
  const std::string_view number_text = number.text_and_blank();
  command.append(number_text.data(), static_cast<int>(number_text.size()), Command::Run::kText);
  number.advance();
  values.copy_field(command);
  // The value that ends at the line's end is the last one.
  const char end = values.here();
  if (end == '\n' || end == '\0') values.move_to(kNoPosition);
  return command;
}

}  // namespace converter
