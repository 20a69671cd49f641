#pragma once

namespace platform {

// An option of the tools is one only as the whole command line (`--help`,
// or `--image-sum FILE` with its `operands`), so that no command line that
// named files means anything new: true when the arguments after the
// program name are `option` and that many more.
bool is_sole_option(int argc, char** argv, const char* option, int operands = 0);

// "--" as the first argument ends the options: what follows are names, even
// one that reads like an option or begins with "-". Takes it out of the
// command line, the program name staying first.
void drop_end_of_options(int& argc, char**& argv);

}  // namespace platform
