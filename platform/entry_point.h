#pragma once

// Each program's own steps, which the platform's entry point calls with the
// command line as typed: each argument a NUL-terminated string, in UTF-8 on
// Windows (from the wide command line, so that a name of any script
// survives), as the system gives it elsewhere. Its result is the exit
// status. The program defines it in its main.cc.
int program_main(int argc, char** argv);
