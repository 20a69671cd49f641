// quidor: gives image part 2 of the node firmware a new help text.

#include <cstdlib>

#include "helptext/image_sum_setting.h"
#include "helptext/quidor.h"
#include "platform/std_streams.h"

int main(int argc, char** argv) {
  const int status = helptext::run(argc, argv, std::getenv(helptext::kImageSumVariable),
                                 platform::std_out(), platform::std_err());
  // The exit status tells which step of the run failed; the console itself
  // has no status of its own.
  platform::finish_std_streams();
  return status;
}
