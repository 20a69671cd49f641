#include "command_buffer.h"

#include <cstring>

#include "line_buffer.h"

namespace converter {

char command[kCommandSize];
int command_position;
int command_length;
bool command_holds_line_end;

namespace {

constexpr int kFirstFieldLimit = 20;

bool is_field_end(char c) { return c == ' ' || c == '\0' || c == '\n'; }

}  // namespace

void copy_until_blank() {
  while (in_line_buffer(scan_position) && line[scan_position] != ' ') copy_char();
}

void copy_field() {
  while (in_line_buffer(scan_position) && !is_field_end(line[scan_position])) copy_char();
}

void copy_rest_of_line() {
  while (in_line_buffer(scan_position) && line[scan_position] != '\n' &&
         line[scan_position] != '\0') {
    copy_char();
  }
}

void copy_first_field() {
  for (int copied = 0; copied < kFirstFieldLimit; ++copied) {
    if (!in_line_buffer(scan_position) || line[scan_position] == ' ') return;
    copy_char();
  }
}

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
