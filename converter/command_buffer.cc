#include "converter/command_buffer.h"

#include <cstring>

#include "converter/line_buffer.h"

namespace converter {

char command[kCommandSize];
int command_position;
int command_length;
bool command_holds_line_end;

void finish_command() {
  int end = command_position < kLongestCommand ? command_position : kLongestCommand;
  command[end] = '\0';
  command_length = end;
}

void reset_command_buffer() {
  std::memset(command, '\0', kCommandSize);
  command_position = 0;
  command_length = 0;
  command_holds_line_end = false;
}

}  // namespace converter
