// ravlin: turns a recorded capture of the node's displays into a reload file
// of node commands.

#include "converter/driver.h"
#include "platform/std_streams.h"

int main(int argc, char** argv) {
  int status = converter::run(argc, argv, platform::std_out(), platform::std_err());
  platform::finish_std_streams();
  return status;
}
