// tesmark: prints the password grid of a node's parameter save file.

#include "platform/std_streams.h"
#include "pwdtable/tesmark.h"

int main(int argc, char** argv) {
  // 1. The run: arguments, file, scan, header line and grid. It flushes
  //    standard output itself and reports there if the table was lost.
  int status = pwdtable::run(argc, argv, platform::std_out(), platform::std_err());
  // 2. Write out whatever the standard streams still hold.
  platform::finish_std_streams();
  return status;
}
