#include "platform/entry_point.h"

// The command line as the system gives it, each argument the bytes typed.
int main(int argc, char** argv) { return program_main(argc, argv); }
