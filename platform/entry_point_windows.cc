#include <cwchar>
#include <string>
#include <vector>

#include "platform/entry_point.h"
#include "platform/own_console.h"
#include "platform/wide_text.h"

// Windows hands over the command line as typed only in UTF-16, at this entry
// point (the programs are linked with -municode); the narrow one would hold
// only what the ANSI code page can spell. Each argument is taken into
// UTF-8, the one encoding of a name inside the tools.
int wmain(int argc, wchar_t** wide_argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(platform::utf8_of(wide_argv[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const bool double_clicked = platform::double_clicked(argc);
  const int status = program_main(argc, argv.data());
  if (double_clicked) platform::hold_console(wide_argv[0]);
  return status;
}
